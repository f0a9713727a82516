// Where each scene slot falls, in frames, when every frame advances the clock
// by the same delta: the timeline's own steps run on a timeline of our own,
// with nothing drawn. The demo bounds --start with it; the capture tool knows
// its total, checks --at times and finds each slot's middle before drawing.
#pragma once
#include <cstdint>

#include "show_state/show_slots.h"

struct SlotFrames {
  int64_t first = 0;  // first and last frame drawn in the slot (inclusive, 1-based)
  int64_t last = 0;
};

struct ShowSchedule {
  SlotFrames slots[kShowSceneCount];
  int64_t lastDrawnFrame = 0;  // the next frame reaches the end slot and is never drawn
};

// `frameDelta` is the seconds each frame hands the timeline, as the frame
// clock gives them (see CounterSeconds).
ShowSchedule PredictShowSchedule(float frameDelta);
