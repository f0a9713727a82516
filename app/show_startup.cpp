// The show's start-up; see show_startup.h.
#include "app/show_startup.h"

#include "app/resize_scene.h"
#include "platform/picture_size.h"
#include "resources/resource_report.h"
#include "sequencer/startup_loading.h"
#include "show_state/frame_clock.h"
#include "show_state/render_scale.h"

void PrepareShowContext(int renderWidth, int renderHeight) {
  renderPixelScale = static_cast<float>(renderWidth) / platform::kPictureWidth;
  ResizeScene(renderWidth, renderHeight);
  ClearResourceProblems();
  LoadStartupResources();
}

void BeginShowFrames() { frameClock.Start(); }
