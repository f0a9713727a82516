// --png DIR --at T,...: PNG stills at given show times. The frames between
// stills run without pixels, so each still is the frame a capture from the
// start draws, at the cost of one drawn frame.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "tools/capture/capture_modes.h"
#include "tools/capture/frame_pixels.h"
#include "tools/capture/output_file.h"
#include "tools/capture/png_file.h"
#include "tools/capture/progress_bar.h"
#include "tools/capture/show_runner.h"

namespace {

struct StillRequest {
  int64_t frame;
  ShowTime time;
};

}  // namespace

int RunStillsCapture(const CaptureOptions& options, const ShowSchedule& schedule) {
  const FrameRange range = CaptureFrameRange(options, schedule);
  const int64_t limit = range.last;
  std::vector<StillRequest> requests;
  for (const ShowTime& time : options.stillTimes) {
    const int64_t frame = FirstFrameAtOrAfter(time, options.fps);
    if (frame > schedule.lastDrawnFrame) {
      char text[256];
      std::snprintf(text, sizeof text,
                    "--at %s is after the show's last frame (frame %lld, at %.3f s at %s fps)",
                    time.text.c_str(), static_cast<long long>(schedule.lastDrawnFrame),
                    FrameSeconds(schedule.lastDrawnFrame, options.fps), options.fps.Text().c_str());
      return CaptureError(kExitBadArguments, text);
    }
    if (frame > limit) {
      return CaptureError(kExitBadArguments,
                          "--at " + time.text + " is after --to " + options.end.text);
    }
    if (frame < range.first) {
      return CaptureError(kExitBadArguments,
                          "--at " + time.text + " is before --from " + options.start.text);
    }
    requests.push_back({frame, time});
  }
  std::stable_sort(requests.begin(), requests.end(),
                   [](const StillRequest& a, const StillRequest& b) { return a.frame < b.frame; });

  std::string error;
  if (!StartShow(options.fps, options.RenderWidth(), options.RenderHeight(), &error)) {
    return CaptureError(kExitFailure, "cannot render offscreen: " + error);
  }
  if (!ShowFilesUsable(options)) {
    StopShow();
    return kExitFailure;
  }
  // After the check, so that a refused capture leaves no folder behind.
  if (!MakeDirectories(options.stillDir, &error)) {
    StopShow();
    return CaptureError(kExitFailure, error);
  }
  const int64_t lastFrame = requests.back().frame;
  StartProgress("Rendering stills", lastFrame);
  for (size_t next = 0; next < requests.size();) {
    const int64_t frame = requests[next].frame;
    if (const int code = FastForwardCapture(frame)) return code;
    if (!DrawNextShowFrame()) {
      StopShow();
      return CaptureError(kExitFailure, "the show ended before frame " + std::to_string(frame));
    }
    UpdateProgress(frame, ShowSlot());
    const RgbImage picture = ReadShowPicture(options);
    for (; next < requests.size() && requests[next].frame == frame; ++next) {
      const std::string path = options.stillDir + "/still_" + requests[next].time.text + "s.png";
      if (!WritePngFile(path, picture, &error)) {
        StopShow();
        return CaptureError(kExitFailure, error);
      }
      ClearProgress();
      std::printf("%s\n", path.c_str());
      std::fflush(stdout);
    }
  }
  StopShow();
  char summary[256];
  std::snprintf(summary, sizeof summary, "Wrote %zu still(s) to %s in %s", requests.size(),
                options.stillDir.c_str(), FormatDuration(ProgressElapsedSeconds()).c_str());
  FinishProgress(summary);
  return 0;
}
