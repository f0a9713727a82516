// Real and fixed-step time sources; see clock.h. The real one is the
// platform's counter (real_counter.h).
#include "platform/clock.h"

#include "platform/real_counter.h"

namespace platform {
namespace {

// Taken during static initialisation, before main runs.
const uint64_t programStartCounter = RealCounter();

bool fixedStep = false;
int64_t fixedNumerator = 60;  // frames per second = numerator / denominator
int64_t fixedDenominator = 1;
int64_t fixedFrame = 0;
uint32_t realTickOffset = 0;  // added to the real tick after ContinueWithRealClock

uint32_t RealTickCount() {
  const uint64_t ticks = RealCounter() - programStartCounter;
  const uint64_t freq = RealCounterFrequency();
  // Split to avoid overflowing 64 bits on long runs with a fast counter.
  const uint64_t ms = ticks / freq * 1000 + (ticks % freq) * 1000 / freq;
  return static_cast<uint32_t>(ms);
}

}  // namespace

uint32_t TickCount() {
  if (fixedStep) {
    // Whole milliseconds of k / fps, computed exactly in integers.
    const int64_t ms = fixedFrame * fixedDenominator * 1000 / fixedNumerator;
    return static_cast<uint32_t>(ms);
  }
  return RealTickCount() + realTickOffset;  // modulo 2^32, as the tick count wraps
}

int64_t PerformanceCounter() {
  if (fixedStep) return fixedFrame * fixedDenominator;
  return static_cast<int64_t>(RealCounter());
}

int64_t PerformanceFrequency() {
  if (fixedStep) return fixedNumerator;
  return static_cast<int64_t>(RealCounterFrequency());
}

void UseFixedStepClock(int64_t fpsNumerator, int64_t fpsDenominator) {
  fixedStep = true;
  fixedNumerator = fpsNumerator > 0 ? fpsNumerator : 60;
  fixedDenominator = fpsDenominator > 0 ? fpsDenominator : 1;
  fixedFrame = 0;
}

void UseRealClock() {
  fixedStep = false;
  fixedFrame = 0;
  realTickOffset = 0;
}

void ContinueWithRealClock() {
  const uint32_t fixedTick = TickCount();
  fixedStep = false;
  realTickOffset = fixedTick - RealTickCount();
}

bool IsFixedStepClock() { return fixedStep; }

void BeginFrame() {
  if (fixedStep) ++fixedFrame;
}

int64_t FixedStepFrame() { return fixedFrame; }

}  // namespace platform
