// --bench: frame times per scene slot, start-up time and peak memory. Each
// frame is timed from the start of its drawing until GL has finished it.
#include <GL/gl.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>

#include "tools/capture/capture_modes.h"
#include "tools/capture/frame_bench.h"
#include "tools/capture/progress_bar.h"
#include "tools/capture/show_runner.h"

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change to the system time cannot make a frame time or the start-up
// time negative.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Used only to print the drawn span in terms of that clock.
double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Peak resident size of the process so far, which includes start-up as well as the timed frames.
double PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

}  // namespace

// Times start-up until GL is done, fast-forwards without timing to the first frame of the range,
// then times each frame and files it under its slot. It prints the table and the drawn span, and
// returns 0 or an exit code.
int RunBenchCapture(const CaptureOptions& options, const ShowSchedule& schedule) {
  const FrameRange range = CaptureFrameRange(options, schedule);
  // A range of 100..159 gives 60; the summary reports this count even if the show ends early.
  const int64_t frames = range.last - range.first + 1;
  std::string error;
  const auto startupBegin = Clock::now();
  if (!StartShow(options.fps, options.RenderWidth(), options.RenderHeight(), &error)) {
    return CaptureError(kExitFailure, "cannot render offscreen: " + error);
  }
  if (!ShowFilesUsable(options)) {
    StopShow();
    return kExitFailure;
  }
  // Without glFinish, start-up would include only the time taken to issue the GL work queued while
  // loading, not the time to finish it.
  glFinish();
  const double startupSeconds = MillisecondsSince(startupBegin) / 1000.0;

  BenchTimes times;
  // The total is range.last rather than the frame count, because progress counts from frame 0
  // through the fast-forward.
  StartProgress("Benchmarking", range.last);
  // On failure FastForwardCapture has already stopped the show and printed the error.
  if (const int code = FastForwardCapture(range.first)) return code;
  const double spanStart = MonotonicSeconds();
  for (int64_t frame = range.first; frame <= range.last; ++frame) {
    if (captureInterrupted) {
      StopShow();
      return CaptureError(kExitInterrupted, "interrupted");
    }
    const auto begin = Clock::now();
    // A false return ends the loop early; the frames timed so far are still reported.
    if (!DrawNextShowFrame()) break;
    // Without it only the time to queue the frame's commands would be measured.
    glFinish();
    times.frameMs[ShowSlot()].push_back(MillisecondsSince(begin));
    UpdateProgress(frame, ShowSlot());
  }
  const double spanEnd = MonotonicSeconds();
  // Stopped before printing so the output does not wait on shutting down the show.
  StopShow();
  ClearProgress();

  char heading[256];
  std::snprintf(heading, sizeof heading,
                "Frame times at %s fps, %dx%d (rendered at %dx%d), milliseconds per frame",
                options.fps.Text().c_str(), options.width, options.height, options.RenderWidth(),
                options.RenderHeight());
  std::printf("%s", FormatBenchTable(times, heading, startupSeconds, PeakMemoryMiB()).c_str());
  // For a profiler recording with CLOCK_MONOTONIC (perf record -k mono): the
  // drawn frames alone, without start-up and fast-forward.
  std::printf("frames drawn between %.6f and %.6f s of CLOCK_MONOTONIC\n", spanStart, spanEnd);
  std::fflush(stdout);
  char summary[128];
  std::snprintf(summary, sizeof summary, "Benchmarked %lld frames in %s",
                static_cast<long long>(frames), FormatDuration(ProgressElapsedSeconds()).c_str());
  FinishProgress(summary);
  return 0;
}
