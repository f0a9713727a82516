// SDL events translated into the demo's window messages; see window_events.h.
#include "platform/window_events.h"

#include <SDL2/SDL.h>

#include "platform/window.h"
#include "platform/window_state.h"

namespace platform {
namespace {

bool WindowIsMinimised() {
  return demoSdlWindow && (SDL_GetWindowFlags(demoSdlWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

// Fills message from a window event; an event that means nothing to the demo
// leaves it an Other message.
void TranslateWindowEvent(const SDL_WindowEvent& event, WindowMessage* message) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: message->type = WindowMessageType::Close; return;
    case SDL_WINDOWEVENT_MINIMIZED:
      message->type = WindowMessageType::Activate;
      message->minimised = true;
      return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      message->type = WindowMessageType::Activate;
      message->minimised = false;
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      message->type = WindowMessageType::Activate;
      message->minimised = WindowIsMinimised();
      return;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      int width = 0, height = 0;
      ClientSize(&width, &height);
      if (width == lastReportedWidth && height == lastReportedHeight) return;
      lastReportedWidth = width;
      lastReportedHeight = height;
      message->type = WindowMessageType::Size;
      message->width = width;
      message->height = height;
      return;
    }
    default: return;
  }
}

}  // namespace

Key KeyFromKeycode(int sdlKeycode) {
  switch (sdlKeycode) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_F1: return Key::F1;
    default: return Key::Unread;
  }
}

bool PollWindowMessage(WindowMessage* message) {
  *message = WindowMessage{};
  SDL_Event event;
  if (!SDL_PollEvent(&event)) return false;
  switch (event.type) {
    case SDL_QUIT: message->type = WindowMessageType::Quit; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      message->type =
          event.type == SDL_KEYDOWN ? WindowMessageType::KeyDown : WindowMessageType::KeyUp;
      message->key = KeyFromKeycode(event.key.keysym.sym);
      break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window, message); break;
    default: break;
  }
  return true;
}

void QueueQuitMessage() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void UseStrictEventQueue() {
  // SDL otherwise reports an empty queue once per pump even while events
  // wait; the loop draws a frame only when the queue is really empty.
  SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
}

}  // namespace platform
