// The real counter from the browser's performance clock (milliseconds as a
// double, sub-millisecond where the browser allows), counted in microseconds;
// see platform/real_counter.h.
#include <emscripten/emscripten.h>

#include "platform/real_counter.h"

namespace platform {

uint64_t RealCounter() { return static_cast<uint64_t>(emscripten_get_now() * 1000.0); }

uint64_t RealCounterFrequency() { return 1000000; }

}  // namespace platform
