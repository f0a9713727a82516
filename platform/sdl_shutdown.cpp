// SDL's shutdown; see sdl_shutdown.h.
#include "platform/sdl_shutdown.h"

#include <SDL2/SDL.h>

#include "platform/music.h"
#include "platform/surface_present.h"

namespace platform {

void ShutDownSdl() {
  CloseAudio();
  ForgetPresentSurface();  // no picture in flight while SDL goes away
  SDL_Quit();
}

}  // namespace platform
