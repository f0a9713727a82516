// --out: the show rendered frame by frame into a video with its soundtrack.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "resources/data_files.h"
#include "resources/data_folder.h"
#include "tools/capture/capture_modes.h"
#include "tools/capture/frame_pixels.h"
#include "tools/capture/progress_bar.h"
#include "tools/capture/segment_tag.h"
#include "tools/capture/show_runner.h"
#include "tools/capture/video_encoder.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double OwnCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int RunVideoCapture(const CaptureOptions& options, const ShowSchedule& schedule) {
  const FrameRange range = CaptureFrameRange(options, schedule);
  const int64_t frames = range.last - range.first + 1;
  std::string error;
  if (!StartShow(options.fps, options.RenderWidth(), options.RenderHeight(), &error)) {
    return CaptureError(kExitFailure, "cannot render offscreen: " + error);
  }
  if (!ShowFilesUsable(options)) {
    StopShow();
    return kExitFailure;
  }
  VideoSettings video;
  video.outputPath = options.outputPath;
  video.audioPath = DataPath(kMusicFileName);
  // Show frame k is the video's frame k - first, shown (k - first) / fps in.
  video.audioStartSeconds = FrameSeconds(range.first - 1, options.fps);
  video.audioSeconds = FrameSeconds(range.last, options.fps) - video.audioStartSeconds;
  video.lossless = options.lossless;
  if (options.segmentCount > 0) {
    const FrameRange whole = CaptureFrameRange(
        [&] {
          CaptureOptions all = options;
          all.segmentCount = 0;
          return all;
        }(),
        schedule);
    video.comment = FormatSegmentTag({options.segmentIndex, options.segmentCount, range.first,
                                      range.last, whole.first, whole.last, options.fps.Text(),
                                      options.width, options.height, options.lossless});
  }
  video.renderWidth = options.RenderWidth();
  video.renderHeight = options.RenderHeight();
  video.supersample = options.supersample;
  video.fps = options.fps;
  if (!OpenVideoEncoder(video, &error)) {
    StopShow();
    return CaptureError(kExitFailure, error);
  }

  StartProgress("Capturing", range.last);
  if (const int code = FastForwardCapture(range.first)) {
    AbortVideoEncoder();
    return code;
  }
  const double cpuAtStart = OwnCpuSeconds();
  double drawSeconds = 0.0;
  double readSeconds = 0.0;
  std::vector<uint8_t> rgba;
  bool endedEarly = false;
  for (int64_t frame = range.first; frame <= range.last; ++frame) {
    if (captureInterrupted) {
      AbortVideoEncoder();
      StopShow();
      return CaptureError(kExitInterrupted, "interrupted; no video written");
    }
    const auto drawStart = Clock::now();
    if (!DrawNextShowFrame()) {
      endedEarly = true;
      break;
    }
    // Drawing is queued by llvmpipe and finished by the read-back, so the
    // read-back time includes the rasterising of the frame.
    const auto readStart = Clock::now();
    drawSeconds += std::chrono::duration<double>(readStart - drawStart).count();
    ReadFramebufferRgba(options.RenderWidth(), options.RenderHeight(), &rgba);
    readSeconds += SecondsSince(readStart);
    if (!SubmitVideoFrame(&rgba)) break;  // the reason comes from FinishVideoEncoder
    UpdateProgress(frame, ShowSlot());
  }
  // Without --to the next frame is the one that reaches the show's end.
  const bool endAsExpected =
      endedEarly ? false
                 : options.hasEnd || range.last < schedule.lastDrawnFrame || !DrawNextShowFrame();
  const int64_t drawn = endedEarly ? ShowFrame() - range.first : frames;
  StopShow();

  if (!FinishVideoEncoder(&error)) {
    return CaptureError(kExitFailure, "the video could not be written: " + error);
  }
  if (endedEarly) {
    std::fprintf(stderr,
                 "tessaline-capture: warning: the show ended after frame %lld, before the "
                 "expected frame %lld; the soundtrack runs on past the picture\n",
                 static_cast<long long>(drawn), static_cast<long long>(range.last));
  } else if (!endAsExpected) {
    std::fprintf(stderr,
                 "tessaline-capture: warning: the show went on after its expected last "
                 "frame %lld; the video stops there\n",
                 static_cast<long long>(range.last));
  }
  const double elapsed = ProgressElapsedSeconds();
  char summary[512];
  std::snprintf(summary, sizeof summary,
                "Wrote %s: %lld frames at %s fps, %dx%d, %s of show in %s (%.1f frames/s)",
                options.outputPath.c_str(), static_cast<long long>(drawn),
                options.fps.Text().c_str(), options.width, options.height,
                FormatDuration(FrameSeconds(drawn, options.fps)).c_str(),
                FormatDuration(elapsed).c_str(), elapsed > 0 ? drawn / elapsed : 0.0);
  FinishProgress(summary);
  // Where the time went, for the demo maker at a terminal; logs get only the summary.
  if (isatty(STDERR_FILENO)) {
    std::fprintf(stderr,
                 "  time: drawing %.1f s, read-back %.1f s, waiting for the writer %.1f s; "
                 "writer: converting %.1f s, pipe %.1f s; CPU: capture %.1f s, ffmpeg %.1f s\n",
                 drawSeconds, readSeconds, VideoRenderWaitSeconds(), VideoConvertSeconds(),
                 VideoPipeWaitSeconds(), OwnCpuSeconds() - cpuAtStart, VideoEncoderCpuSeconds());
  }
  return 0;
}
