// Slot-to-frame schedule at a fixed frame rate; see show_schedule.h.
#include "tools/capture/show_schedule.h"

float FixedStepFrameDelta(const FrameRate& fps) {
  // The fixed-step counter advances by the denominator each frame at a
  // frequency of the numerator.
  return static_cast<float>(static_cast<double>(fps.denominator) /
                            static_cast<double>(fps.numerator));
}

ShowSchedule PredictShowSchedule(const FrameRate& fps) {
  // The same float steps the timeline takes each frame: two additions of the
  // delta, then an advance when the slot's duration is strictly exceeded.
  const float delta = FixedStepFrameDelta(fps);
  ShowSchedule schedule;
  int slot = 0;
  float sceneTime = 0.0f;
  schedule.slots[0].first = 1;
  for (int64_t frame = 1;; ++frame) {
    sceneTime = sceneTime + delta;
    sceneTime = sceneTime + delta;
    if (sceneTime > sceneDurations[slot]) {
      schedule.slots[slot].last = frame - 1;
      ++slot;
      sceneTime = 0.0f;
      if (slot >= kShowSceneCount) {
        schedule.lastDrawnFrame = frame - 1;
        return schedule;
      }
      schedule.slots[slot].first = frame;
    }
  }
}
