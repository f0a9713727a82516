// Time sources: a millisecond tick counted from program start and a
// high-resolution counter. Two sources stand behind one interface:
//  - the real clock (the platform's counter, real_counter.h), used by the demo;
//  - a fixed-step clock used by the capture tool and the tests. It reads 0
//    until the first frame; from the start of frame k (k = 1, 2, ...) it reads
//    exactly k / fps seconds: the counter exactly, the tick as whole
//    milliseconds (floor), so every frame's counter delta is exactly 1 / fps.
#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since program start, wrapping modulo 2^32.
uint32_t TickCount();

// High-resolution counter and its ticks per second.
int64_t PerformanceCounter();
int64_t PerformanceFrequency();

// Switches every reading above to the fixed-step source at fpsNumerator /
// fpsDenominator frames per second (e.g. 60000/1001), at frame 0.
void UseFixedStepClock(int64_t fpsNumerator, int64_t fpsDenominator = 1);

// Back to the real clock (tests).
void UseRealClock();

bool IsFixedStepClock();

// From the fixed-step source to the real clock without a jump in the tick
// count: it goes on from the fixed reading in real milliseconds (the demo
// after fast-forwarding to its start time). The counter becomes the real one; a
// frame clock must be started again on it.
void ContinueWithRealClock();

// Called once at the start of every frame by whoever drives frames; moves the
// fixed-step source to the next frame. No effect on the real clock.
void BeginFrame();

// Frames begun on the fixed-step source so far.
int64_t FixedStepFrame();

}  // namespace platform
