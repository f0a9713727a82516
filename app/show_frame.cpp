// One frame of the show; see show_frame.h.
#include "app/show_frame.h"

#include "platform/clock.h"
#include "sequencer/timeline_frame.h"
#include "show_state/frame_clock.h"

bool RenderShowFrame() {
  platform::BeginFrame();
  const float delta = AdvanceFrameClocks();
  return DrawTimelineFrame(delta);
}
