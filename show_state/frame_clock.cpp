// Frame clock, millisecond clock and tickPhase; see frame_clock.h.
#include "show_state/frame_clock.h"

#include "platform/clock.h"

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
  const double delta = static_cast<double>(now - previousCount) / static_cast<double>(frequency);
  previousCount = now;
  return static_cast<float>(delta);
}

void UpdateTickPhase() {
  tickPhase = static_cast<float>((static_cast<double>(previousWholeMs) + elapsedMs) / 50.0);
  // Through 64 bits: after 2^32 ms the float rounds up to 2^32, which does
  // not fit 32 bits; the count wraps as the tick count does.
  previousWholeMs = static_cast<uint32_t>(static_cast<uint64_t>(elapsedMs));
}
