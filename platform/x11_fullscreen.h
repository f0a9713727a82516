// Fullscreen on X11 without SDL's wait.
//
// SDL asks the window manager for fullscreen once the window is mapped, then
// waits up to a tenth of a second for the window's position or size to
// change. The demo's fullscreen window is created borderless at the display's
// bounds already, so nothing ever changes and every start and every F1 lost
// the whole tenth, with a manager or without one. Instead the window carries
// the fullscreen state from before it is mapped, the way the EWMH conventions
// let a client ask for its initial state: a manager applies it as it maps
// the window, and with no manager the borderless display-sized window is the
// fullscreen window as it stands.
#pragma once
#include <SDL2/SDL.h>

namespace platform {

// Whether SDL shows its windows through X11 (the only driver this applies to).
bool VideoDriverIsX11();

// Sets _NET_WM_STATE = _NET_WM_STATE_FULLSCREEN on the window, which must
// not be mapped yet. False when the window has no X11 window to set it on.
bool AskFullscreenBeforeMapping(SDL_Window* window);

}  // namespace platform
