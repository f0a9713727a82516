// Slot-to-frame schedule at a fixed frame rate; see show_schedule.h.
#include "tools/capture/show_schedule.h"

#include "show_state/frame_clock.h"

float FixedStepFrameDelta(const FrameRate& fps) {
  // The fixed-step counter advances by the denominator each frame at a
  // frequency of the numerator.
  return CounterSeconds(fps.denominator, fps.numerator);
}

ShowSchedule PredictShowSchedule(const FrameRate& fps) {
  // The timeline's own steps on a timeline of our own: nothing is drawn.
  const float delta = FixedStepFrameDelta(fps);
  ShowSchedule schedule;
  SceneTimeline timeline;
  schedule.slots[0].first = 1;
  for (int64_t frame = 1;; ++frame) {
    AddSceneTime(timeline, delta);
    if (!AdvanceSceneSlot(timeline)) continue;
    schedule.slots[timeline.sceneSlot - 1].last = frame - 1;
    if (ShowHasEnded(timeline)) {
      schedule.lastDrawnFrame = frame - 1;
      return schedule;
    }
    schedule.slots[timeline.sceneSlot].first = frame;
  }
}
