// The real time source behind platform/clock.h: a monotonic high-resolution
// counter. Each platform has its own (SDL's counters natively, the browser's
// performance clock on the web), so that the clock's fixed-step and tick
// arithmetic is one file for both.
#pragma once
#include <cstdint>

namespace platform {

uint64_t RealCounter();
uint64_t RealCounterFrequency();  // counts per second

}  // namespace platform
