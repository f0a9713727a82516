// Queued test events; see window_event_injection.h.
#include "tests/support/window_event_injection.h"

#include <SDL2/SDL.h>

#include "platform/window_events.h"

namespace testinput {

// Strict reading is switched on before SDL's event subsystem starts; returns false if that
// subsystem fails to start.
bool StartEventQueue() {
  platform::UseStrictEventQueue();
  return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

void QueueKeyEvent(int sdlKeycode, bool down, bool repeat) {
  // Zero-initialised, so the window id, modifiers and timestamp stay zero.
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = sdlKeycode;
  // The scancode is derived from the keycode, so code reading either one sees the same key.
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKeycode);
  SDL_PushEvent(&event);
}

// Passing false queues a restore event.
void QueueMinimised(bool minimised) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&event);
}

void QueueCloseRequest() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&event);
}

// These let callers name keys without including SDL themselves.
int KeycodeEscape() { return SDLK_ESCAPE; }
int KeycodeF1() { return SDLK_F1; }

}  // namespace testinput
