// Frame clock, millisecond clock and tickPhase; see frame_clock.h.
#include "show_state/frame_clock.h"

#include "platform/clock.h"
#include "show_state/slow_angles.h"

FrameClock frameClock;
uint32_t startTick = 0;
float elapsedMs = 0.0f;
float tickPhase = 0.0f;

namespace {
uint32_t previousWholeMs = 0;
}

bool FrameClock::Start() {
  frequency = platform::PerformanceFrequency();
  if (frequency <= 0) return false;
  startCount = platform::PerformanceCounter();
  queried = false;
  return true;
}

float FrameClock::Query() {
  if (!queried) {
    previousCount = startCount;
    queried = true;
  }
  const int64_t now = platform::PerformanceCounter();
  if (frequency <= 0) return 0.0f;  // no counter: time stands still rather than dividing by 0
  const float delta = CounterSeconds(now - previousCount, frequency);
  previousCount = now;
  return delta;
}

float CounterSeconds(int64_t counts, int64_t frequency) {
  return static_cast<float>(static_cast<double>(counts) / static_cast<double>(frequency));
}

float AdvanceFrameClocks() {
  UpdateSlowAngles();
  // Unsigned difference: stays right when the tick count wraps.
  elapsedMs = static_cast<float>(static_cast<uint32_t>(platform::TickCount() - startTick));
  return frameClock.Query();
}

void UpdateTickPhase() {
  tickPhase = static_cast<float>((static_cast<double>(previousWholeMs) + elapsedMs) / 50.0);
  // Through 64 bits: after 2^32 ms the float rounds up to 2^32, which does
  // not fit 32 bits; the count wraps as the tick count does.
  previousWholeMs = static_cast<uint32_t>(static_cast<uint64_t>(elapsedMs));
}
