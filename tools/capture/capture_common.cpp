// What the capture modes share; see capture_modes.h.
#include "tools/capture/capture_modes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tools/capture/progress_bar.h"

volatile std::sig_atomic_t captureInterrupted = 0;

int64_t CaptureFrameLimit(const CaptureOptions& options, const ShowSchedule& schedule) {
  if (!options.hasEnd) return schedule.lastDrawnFrame;
  return std::min(schedule.lastDrawnFrame, LastFrameAtOrBefore(options.end, options.fps));
}

int CaptureError(int code, const std::string& text) {
  ClearProgress();
  std::fprintf(stderr, "tessaline-capture: %s\n", text.c_str());
  return code;
}

RgbImage ReadShowPicture(const CaptureOptions& options) {
  std::vector<uint8_t> rgba;
  ReadFramebufferRgba(options.RenderWidth(), options.RenderHeight(), &rgba);
  RgbImage picture;
  picture.width = options.width;
  picture.height = options.height;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  ConvertFrameToRgb(rgba.data(), options.RenderWidth(), options.RenderHeight(),
                    options.supersample, picture.pixels.data());
  return picture;
}

