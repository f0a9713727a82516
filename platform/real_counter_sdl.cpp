// The real counter from SDL's performance counter; see real_counter.h.
#include "platform/real_counter.h"

#include <SDL2/SDL_timer.h>

namespace platform {

uint64_t RealCounter() { return SDL_GetPerformanceCounter(); }

uint64_t RealCounterFrequency() { return SDL_GetPerformanceFrequency(); }

}  // namespace platform
