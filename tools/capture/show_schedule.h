// Where each scene slot falls, in frames, at a fixed frame rate: worked out
// from the timeline's durations before anything is drawn, so the progress bar
// knows the total, --at times are checked up front and the contact sheet knows
// each slot's middle. The capture compares it with the frames it really draws.
#pragma once
#include <cstdint>

#include "show_state/scene_timeline.h"
#include "tools/capture/show_time.h"

constexpr int kShowSceneCount = kSceneSlotCount - 1;  // slot 15 ends the show

struct SlotFrames {
  int64_t first = 0;  // first and last frame drawn in the slot (inclusive)
  int64_t last = 0;
};

struct ShowSchedule {
  SlotFrames slots[kShowSceneCount];
  int64_t lastDrawnFrame = 0;  // the next frame reaches slot 15 and is never drawn
};

// The frame delta the fixed-step clock gives the timeline: the frame clock's
// double quotient of counter ticks, rounded to float.
float FixedStepFrameDelta(const FrameRate& fps);

ShowSchedule PredictShowSchedule(const FrameRate& fps);
