// The demo as it runs in its real window (SDL2 on X; run it under Xvfb on a
// machine without a display), timed: prints the start-up time (window,
// context and start-up loading), the frame time per scene slot (median and
// slowest tenth, with frames per second), the CPU time per frame (all threads,
// and the drawing thread alone) with the frame rate an otherwise idle 2-core
// machine would reach, and the peak resident memory. With
// --toggles N it instead presses F1 N times, a second apart, and prints how
// long each window re-creation with its full reload took.
//   cd build
//   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ./bench/demo_window_bench
// Options: --windowed (start in a window), --toggles N.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/demo_main.h"
#include "app/demo_window.h"
#include "app/key_state.h"
#include "platform/clock.h"
#include "platform/music.h"
#include "resources/data_files.h"
#include "resources/data_folder.h"
#include "show_state/frame_clock.h"
#include "show_state/scene_timeline.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double startupMs = 0;
std::vector<double> frameMs[kSceneSlotCount];
std::vector<double> processCpuMs[kSceneSlotCount];
std::vector<double> threadCpuMs[kSceneSlotCount];

double CpuMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
  return values[index];
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void PrintSlotTable() {
  std::printf("start-up (window, context, loading)  %.0f ms\n\n", startupMs);
  // On a busy machine the wall times say more about the neighbours than about
  // the show; the CPU times do not. Idle estimate: the drawing thread's time,
  // or the process's time spread over two cores, whichever is longer.
  std::printf(
      "slot  frames  median ms  slow-tenth ms  median fps  slow-tenth fps"
      "  cpu ms (all)  cpu ms (draw)  idle fps est.\n");
  for (int slot = 0; slot < kSceneSlotCount - 1; ++slot) {
    const auto& times = frameMs[slot];
    if (times.empty()) continue;
    const double median = Percentile(times, 0.5);
    const double slow = Percentile(times, 0.9);
    const double processCpu = Percentile(processCpuMs[slot], 0.5);
    const double threadCpu = Percentile(threadCpuMs[slot], 0.5);
    const double idleMs = std::max(threadCpu, processCpu / 2.0);
    std::printf("%4d  %6zu  %9.2f  %13.2f  %10.1f  %14.1f  %12.2f  %13.2f  %13.1f\n", slot,
                times.size(), median, slow, 1000.0 / median, 1000.0 / slow, processCpu, threadCpu,
                idleMs > 0 ? 1000.0 / idleMs : 0.0);
  }
  std::printf("\npeak resident  %ld KiB\n", PeakResidentKiB());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int toggles = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--windowed") == 0) demoWindow.fullscreen = 0;
    if (std::strcmp(argv[i], "--toggles") == 0 && i + 1 < argc) toggles = std::atoi(argv[++i]);
  }

  startTick = platform::TickCount();
  const std::string musicPath = DataPath(kMusicFileName);
  if (!platform::InitAudio() || !platform::OpenMusicStream(musicPath.c_str())) {
    std::fprintf(stderr, "no audio or no %s (try SDL_AUDIODRIVER=dummy, run in build/)\n",
                 musicPath.c_str());
    return 1;
  }
  const auto startupBegin = Clock::now();
  if (!CreateDemoWindow(kFirstWindowTitle, kWindowWidth, kWindowHeight, kWindowBits,
                        demoWindow.fullscreen))
    return 1;
  startupMs = MillisecondsSince(startupBegin);
  frameClock.Start();

  // A frame was drawn when the scene clock moved; the time between two drawn
  // frames is charged to the slot of the later one.
  std::vector<double> recreationMs;
  auto lastFrame = Clock::now();
  double lastProcessCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  double lastThreadCpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
  float lastTime = sceneTimeline.sceneTime;
  int lastSlot = sceneTimeline.sceneSlot;
  long framesDrawn = 0;
  auto lastToggle = Clock::now();
  int exitCode = 0;
  bool running = true;
  while (running) {
    const bool toggleNow = toggles > 0 && framesDrawn > 30 &&
                           MillisecondsSince(lastToggle) > 1000.0 &&
                           static_cast<int>(recreationMs.size()) < toggles;
    // A key-down message sets both; the loop acts on the press.
    if (toggleNow) KeyState[platform::Key::F1] = KeyPressed[platform::Key::F1] = 1;
    const auto begin = Clock::now();
    running = RunMainLoopIteration(&exitCode);
    if (toggleNow) {
      recreationMs.push_back(MillisecondsSince(begin));
      lastToggle = Clock::now();
      KeyState[platform::Key::F1] = 0;
      if (static_cast<int>(recreationMs.size()) == toggles) {
        KeyState[platform::Key::Escape] = KeyPressed[platform::Key::Escape] = 1;
      }
    }
    if (sceneTimeline.sceneTime != lastTime || sceneTimeline.sceneSlot != lastSlot) {
      const auto now = Clock::now();
      const double processCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
      const double threadCpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
      if (framesDrawn > 0 && !toggleNow) {
        const int slot = sceneTimeline.sceneSlot;
        frameMs[slot].push_back(std::chrono::duration<double, std::milli>(now - lastFrame).count());
        processCpuMs[slot].push_back(processCpu - lastProcessCpu);
        threadCpuMs[slot].push_back(threadCpu - lastThreadCpu);
      }
      lastFrame = now;
      lastProcessCpu = processCpu;
      lastThreadCpu = threadCpu;
      lastTime = sceneTimeline.sceneTime;
      lastSlot = sceneTimeline.sceneSlot;
      ++framesDrawn;
    }
  }
  if (toggles > 0) {
    std::printf("start-up (window, context, loading)  %.0f ms\n", startupMs);
    std::printf("F1 re-creations (teardown, new window, full reload, one frame):\n");
    for (size_t i = 0; i < recreationMs.size(); ++i)
      std::printf("  %2zu  %7.0f ms\n", i + 1, recreationMs[i]);
    std::printf("median %.0f ms\npeak resident  %ld KiB\n", Percentile(recreationMs, 0.5),
                PeakResidentKiB());
  } else {
    PrintSlotTable();
  }
  return exitCode;
}
