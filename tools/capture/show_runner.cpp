// Offscreen show driver; see show_runner.h.
#include "tools/capture/show_runner.h"

#include <GL/gl.h>

#include "show_state/frame_clock.h"
#include "app/resize_scene.h"
#include "app/show_frame.h"
#include "show_state/render_scale.h"
#include "platform/clock.h"
#include "platform/offscreen_context.h"
#include "platform/process_end.h"
#include "sequencer/startup_loading.h"
#include "show_state/scene_timeline.h"

namespace {

// Thrown by the process-end handler out of the frame that reaches the end of
// the show, back to DrawNextShowFrame.
struct ShowEnded {
  int exitCode;
};

int showExitCode = 0;
bool showEnded = false;

[[noreturn]] void ThrowShowEnded(int exitCode) { throw ShowEnded{exitCode}; }

}  // namespace

bool StartShow(const FrameRate& fps, int renderWidth, int renderHeight, std::string* error) {
  if (!platform::CreateOffscreenContext(renderWidth, renderHeight, error)) return false;
  return StartShowInCurrentContext(fps, renderWidth, renderHeight, error);
}

bool StartShowInCurrentContext(const FrameRate& fps, int renderWidth, int renderHeight,
                               std::string* error) {
  platform::UseFixedStepClock(fps.numerator, fps.denominator);
  startTick = platform::TickCount();  // 0: the fixed clock has not begun a frame yet
  GLint maxViewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
  if (renderWidth > maxViewport[0] || renderHeight > maxViewport[1]) {
    *error = "the GL driver draws at most " + std::to_string(maxViewport[0]) + "x" +
             std::to_string(maxViewport[1]) + " pixels; ask for a smaller --size or --supersample";
    platform::DestroyOffscreenContext();
    return false;
  }
  // Line widths and other pixel-sized things follow the render size; the
  // orthographic overlay keeps its 800 x 600 units by itself.
  renderPixelScale = static_cast<float>(renderWidth) / 800.0f;
  ResizeScene(renderWidth, renderHeight);
  LoadStartupResources();  // like the demo, a missing resource is reported and skipped
  frameClock.Start();
  platform::SetProcessEndHandler(ThrowShowEnded);
  showEnded = false;
  showExitCode = 0;
  return true;
}

bool DrawNextShowFrame() {
  if (showEnded) return false;
  try {
    RenderShowFrame();
  } catch (const ShowEnded& end) {
    showEnded = true;
    showExitCode = end.exitCode;
    return false;
  }
  return true;
}

int64_t ShowFrame() { return platform::FixedStepFrame(); }
int ShowSlot() { return sceneTimeline.sceneSlot; }
int ShowExitCode() { return showExitCode; }

void StopShow() {
  platform::SetProcessEndHandler(nullptr);
  platform::DestroyOffscreenContext();
}
