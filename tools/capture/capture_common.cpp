// What the capture modes share; see capture_modes.h.
#include "tools/capture/capture_modes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "resources/data_archive.h"
#include "resources/data_files.h"
#include "resources/data_folder.h"
#include "resources/resource_report.h"
#include "tools/capture/progress_bar.h"
#include "tools/capture/show_runner.h"

// A volatile sig_atomic_t is the type a signal handler may write. The loops here only read it
// between frames or steps.
volatile std::sig_atomic_t captureInterrupted = 0;

// With --to, the earlier of the schedule's last drawn frame and the last frame at or before the
// end time.
int64_t CaptureFrameLimit(const CaptureOptions& options, const ShowSchedule& schedule) {
  if (!options.hasEnd) return schedule.lastDrawnFrame;
  return std::min(schedule.lastDrawnFrame, LastFrameAtOrBefore(options.end, options.fps));
}

FrameRange CaptureFrameRange(const CaptureOptions& options, const ShowSchedule& schedule) {
  FrameRange range;
  range.last = CaptureFrameLimit(options, schedule);
  if (options.hasStart) range.first = FirstFrameAtOrAfter(options.start, options.fps);
  // An empty range (first > last) is left as it is, so the split never works on a count below one.
  if (options.segmentCount > 0 && range.first <= range.last) {
    const int64_t count = range.last - range.first + 1;
    const int64_t base = range.first;
    range.first = base + (options.segmentIndex - 1) * count / options.segmentCount;
    range.last = base + options.segmentIndex * count / options.segmentCount - 1;
  }
  return range;
}

// Returns 0 once ShowFrame() reaches frame - 1, so that the caller's next DrawNextShowFrame draws
// frame. If frame - 1 is already reached, it does nothing.
int FastForwardCapture(int64_t frame) {
  // In steps, so that an interrupt is seen and the progress bar moves.
  constexpr int64_t kStep = 60;
  while (ShowFrame() < frame - 1) {
    if (captureInterrupted) {
      StopShow();
      return CaptureError(kExitInterrupted, "interrupted");
    }
    // Each step aims at most kStep + 1 frames past the current one and never past frame.
    if (!FastForwardShowTo(std::min(frame, ShowFrame() + 1 + kStep))) {
      StopShow();
      return CaptureError(kExitFailure, "the show ended before frame " + std::to_string(frame));
    }
    UpdateProgress(ShowFrame(), ShowSlot());
  }
  return 0;
}

// Clears the progress bar first so the message starts on a clean line, then returns code so
// callers can return the result directly.
int CaptureError(int code, const std::string& text) {
  ClearProgress();
  std::fprintf(stderr, "tessaline-capture: %s\n", text.c_str());
  return code;
}

// Returns false only when there are problems and --keep-going is off; either way each problem is
// printed.
bool ShowFilesUsable(const CaptureOptions& options) {
  std::vector<std::string> problems = ResourceProblems();
  // Without the archive the demo silently finds only loose files.
  if (!dataArchive.isOpen) {
    const std::string archive = DataPath(kDataArchiveFileName);
    bool named = false;
    // Matched as a substring of the archive path, so a missing archive that the report already
    // names is not listed twice.
    for (const std::string& p : problems) named = named || p.find(archive) != std::string::npos;
    // Put first, so it is printed before the other problems.
    if (!named) problems.insert(problems.begin(), "File " + archive + " not found");
  }
  if (problems.empty()) return true;
  ClearProgress();
  for (const std::string& p : problems) std::fprintf(stderr, "tessaline-capture: %s\n", p.c_str());
  if (!options.keepGoing) {
    std::fprintf(stderr,
                 "tessaline-capture: %zu file(s) of the show missing or damaged; nothing "
                 "written (--keep-going renders with the demo's fallbacks)\n",
                 problems.size());
    return false;
  }
  std::fprintf(stderr,
               "tessaline-capture: --keep-going: rendering with the demo's fallbacks for the "
               "%zu file(s) above\n",
               problems.size());
  return true;
}

// Reads the framebuffer at the render size and converts it, using options.supersample, into a
// picture of the output size with 3 bytes per pixel.
RgbImage ReadShowPicture(const CaptureOptions& options) {
  std::vector<uint8_t> rgba;
  ReadFramebufferRgba(options.RenderWidth(), options.RenderHeight(), &rgba);
  RgbImage picture;
  picture.width = options.width;
  picture.height = options.height;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  ConvertFrameToRgb(rgba.data(), options.RenderWidth(), options.RenderHeight(), options.supersample,
                    picture.pixels.data());
  return picture;
}
