// SDL's shutdown; see sdl_shutdown.h.
#include "platform/sdl_shutdown.h"

#include <SDL2/SDL.h>

#include "platform/music.h"

namespace platform {

void ShutDownSdl() {
  CloseAudio();
  SDL_Quit();
}

}  // namespace platform
