// The show's schedule at the capture's frame rate (see
// show_state/show_schedule.h): the fixed-step clock hands every frame the
// same delta. The capture compares it with the frames it really draws.
#pragma once

#include "show_state/show_schedule.h"
#include "tools/capture/show_time.h"

// The frame delta the fixed-step clock gives the timeline: the frame clock's
// double quotient of counter ticks, rounded to float.
float FixedStepFrameDelta(const FrameRate& fps);

ShowSchedule PredictShowSchedule(const FrameRate& fps);
