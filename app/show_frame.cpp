// One frame of the show; see show_frame.h.
#include "app/show_frame.h"

#include "show_state/frame_clock.h"
#include "show_state/slow_angles.h"
#include "platform/clock.h"
#include "sequencer/timeline_frame.h"

void RenderShowFrame() {
  platform::BeginFrame();
  UpdateSlowAngles();
  // Unsigned difference: stays right when the tick count wraps.
  elapsedMs = static_cast<float>(static_cast<uint32_t>(platform::TickCount() - startTick));
  const float delta = frameClock.Query();
  DrawTimelineFrame(delta);
}
