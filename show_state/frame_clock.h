// The frame clock (seconds between frames from the high-resolution counter),
// the millisecond clock of the main loop and tickPhase derived from it.
#pragma once
#include <cstdint>

struct FrameClock {
  int64_t startCount = 0;
  int64_t frequency = 0;
  int64_t previousCount = 0;
  bool queried = false;

  bool Start();
  float Query();
};

extern FrameClock frameClock;

extern uint32_t startTick;  // tick count at program start
extern float elapsedMs;     // milliseconds since startTick, written once per frame
extern float tickPhase;     // rises about 40 per real second; read by the tunnel

// Step 3 of the timeline frame: tickPhase from elapsedMs and the previous frame's.
void UpdateTickPhase();

// The seconds a counter difference stands for, as the frame clock returns
// them: the double quotient rounded to float.
float CounterSeconds(int64_t counts, int64_t frequency);

// The clock work at the start of every frame, in the show's order: the slow
// angles, elapsedMs from the tick count, then the frame clock's delta in
// seconds, which the timeline frame takes.
float AdvanceFrameClocks();
