// Offscreen show driver; see show_runner.h.
#include "tools/capture/show_runner.h"

#include <GL/gl.h>

#include "app/fast_forward.h"
#include "app/show_frame.h"
#include "app/show_startup.h"
#include "platform/clock.h"
#include "platform/offscreen_context.h"
#include "show_state/frame_clock.h"
#include "show_state/scene_timeline.h"

namespace {
// Set when RenderShowFrame reports the end. Drawing and fast-forwarding both stop there until
// StartShowInCurrentContext clears it.
bool showEnded = false;
}

bool StartShow(const FrameRate& fps, int renderWidth, int renderHeight, std::string* error) {
  if (!platform::CreateOffscreenContext(renderWidth, renderHeight, error)) return false;
  return StartShowInCurrentContext(fps, renderWidth, renderHeight, error);
}

bool StartShowInCurrentContext(const FrameRate& fps, int renderWidth, int renderHeight,
                               std::string* error) {
  // The fixed-step clock is selected before the tick below is read and before start-up runs.
  platform::UseFixedStepClock(fps.numerator, fps.denominator);
  startTick = platform::TickCount();  // 0: the fixed clock has not begun a frame yet
  GLint maxViewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
  // Refused sizes release the offscreen context here, including a context the caller made current
  // itself.
  if (renderWidth > maxViewport[0] || renderHeight > maxViewport[1]) {
    *error = "the GL driver draws at most " + std::to_string(maxViewport[0]) + "x" +
             std::to_string(maxViewport[1]) + " pixels; ask for a smaller --size or --supersample";
    platform::DestroyOffscreenContext();
    return false;
  }
  PrepareShowContext(renderWidth, renderHeight);
  BeginShowFrames();
  showEnded = false;
  return true;
}

bool DrawNextShowFrame() {
  if (showEnded) return false;
  // Once this is false, later calls return false at once without rendering.
  showEnded = !RenderShowFrame();
  return !showEnded;
}

bool FastForwardShowTo(int64_t frame) {
  // Runs frames until frame - 1 is done, so the next DrawNextShowFrame draws `frame`. For example,
  // frame 100 runs frames up to 99; when 99 or more is already done the loop does nothing.
  while (!showEnded && platform::FixedStepFrame() < frame - 1) {
    showEnded = !RenderShowFrameWithoutPixels();
  }
  return !showEnded;
}

int64_t ShowFrame() { return platform::FixedStepFrame(); }
// Reads the shared timeline directly, so the slot follows the last frame run, whether or not it
// drew pixels.
int ShowSlot() { return sceneTimeline.sceneSlot; }

void StopShow() { platform::DestroyOffscreenContext(); }
