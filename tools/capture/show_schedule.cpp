// The show's schedule at a capture frame rate; see show_schedule.h.
#include "tools/capture/show_schedule.h"

#include "show_state/frame_clock.h"

float FixedStepFrameDelta(const FrameRate& fps) {
  // The fixed-step counter advances by the denominator each frame at a
  // frequency of the numerator.
  return CounterSeconds(fps.denominator, fps.numerator);
}

ShowSchedule PredictShowSchedule(const FrameRate& fps) {
  return PredictShowSchedule(FixedStepFrameDelta(fps));
}
