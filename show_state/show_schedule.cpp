// Slot-to-frame schedule at a fixed frame delta; see show_schedule.h.
#include "show_state/show_schedule.h"

#include "show_state/scene_timeline.h"

ShowSchedule PredictShowSchedule(float frameDelta) {
  ShowSchedule schedule;
  SceneTimeline timeline;
  schedule.slots[0].first = 1;
  // frameDelta must be positive, or the end slot is never reached and the loop never returns.
  for (int64_t frame = 1;; ++frame) {
    AddSceneTime(timeline, frameDelta);
    if (!AdvanceSceneSlot(timeline)) continue;
    // The frame that moves the slot is drawn in the new slot, so the previous slot's last frame is
    // the one before it.
    schedule.slots[timeline.sceneSlot - 1].last = frame - 1;
    if (ShowHasEnded(timeline)) {
      schedule.lastDrawnFrame = frame - 1;
      return schedule;
    }
    schedule.slots[timeline.sceneSlot].first = frame;
  }
}
