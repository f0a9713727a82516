// Start-up loading and its repetition after window re-creations, offscreen:
// prints the time of the first load, the time of each re-creation (new
// context + full reload, as an F1 toggle does) and the resident memory over a
// hundred cycles. Run it in a directory holding data/ (the build directory):
//   cd build && ./bench/startup_reload_bench [cycles]
#include <GL/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/show_startup.h"
#include "platform/offscreen_context.h"
#include "platform/picture_size.h"
#include "resources/data_files.h"
#include "resources/data_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long ResidentKiB() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return -1;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
  std::fclose(statm);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double LoadOnce() {
  const auto begin = Clock::now();
  PrepareShowContext(platform::kPictureWidth, platform::kPictureHeight);
  glFinish();
  return MillisecondsSince(begin);
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const std::string archive = DataPath(kDataArchiveFileName);
  const std::string model = DataPath(kFigureModelFileName);
  if (access(archive.c_str(), R_OK) != 0 || access(model.c_str(), R_OK) != 0)
    std::fprintf(stderr, "warning: %s or %s missing here; run in the build directory\n",
                 archive.c_str(), model.c_str());
  std::string error;
  const auto contextBegin = Clock::now();
  if (!platform::CreateOffscreenContext(platform::kPictureWidth, platform::kPictureHeight,
                                        &error)) {
    std::fprintf(stderr, "no offscreen context: %s\n", error.c_str());
    return 1;
  }
  const double contextMs = MillisecondsSince(contextBegin);
  const double firstLoadMs = LoadOnce();
  const long afterFirst = ResidentKiB();

  std::vector<double> reloadMs;
  long afterSecond = 0;
  std::printf("cycle  re-creation ms  resident KiB\n");
  for (int i = 1; i <= cycles; ++i) {
    const auto begin = Clock::now();
    if (!platform::RecreateOffscreenContext(&error)) {
      std::fprintf(stderr, "re-creation %d failed: %s\n", i, error.c_str());
      return 1;
    }
    LoadOnce();
    reloadMs.push_back(MillisecondsSince(begin));
    if (i == 1) afterSecond = ResidentKiB();
    if (i == 1 || i % 10 == 0 || i == cycles)
      std::printf("%5d  %14.1f  %12ld\n", i, reloadMs.back(), ResidentKiB());
  }
  const long afterLast = ResidentKiB();
  std::vector<double> sorted = reloadMs;
  std::sort(sorted.begin(), sorted.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  std::printf("\ncontext creation          %8.1f ms\n", contextMs);
  std::printf("first start-up loading    %8.1f ms\n", firstLoadMs);
  std::printf("re-creation + reload      median %.1f ms, slowest %.1f ms over %d cycles\n",
              sorted[sorted.size() / 2], sorted.back(), cycles);
  std::printf("resident after 1st load   %8ld KiB\n", afterFirst);
  std::printf("resident after 2nd load   %8ld KiB\n", afterSecond);
  std::printf("resident after %3d loads  %8ld KiB (%+.1f %% against the 2nd)\n", cycles + 1,
              afterLast, 100.0 * static_cast<double>(afterLast - afterSecond) / afterSecond);
  std::printf("peak resident             %8ld KiB\n", usage.ru_maxrss);
  platform::DestroyOffscreenContext();
  return 0;
}
