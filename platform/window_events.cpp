// SDL events translated into the demo's window messages; see window_events.h.
#include "platform/window_events.h"

#include <SDL2/SDL.h>

#include "platform/window.h"
#include "platform/window_state.h"

namespace platform {
namespace {

struct KeyMapping {
  SDL_Keycode keycode;
  int virtualKey;
};

// Keys whose virtual-key code is not simply their character.
constexpr KeyMapping kKeyTable[] = {
    {SDLK_BACKSPACE, 8},     {SDLK_TAB, 9},           {SDLK_CLEAR, 12},
    {SDLK_RETURN, 13},       {SDLK_KP_ENTER, 13},     {SDLK_LSHIFT, 16},
    {SDLK_RSHIFT, 16},       {SDLK_LCTRL, 17},        {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},         {SDLK_RALT, 18},         {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},     {SDLK_ESCAPE, 27},       {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33},       {SDLK_PAGEDOWN, 34},     {SDLK_END, 35},
    {SDLK_HOME, 36},         {SDLK_LEFT, 37},         {SDLK_UP, 38},
    {SDLK_RIGHT, 39},        {SDLK_DOWN, 40},         {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, 45},       {SDLK_DELETE, 46},       {SDLK_LGUI, 91},
    {SDLK_RGUI, 92},         {SDLK_APPLICATION, 93},  {SDLK_KP_0, 96},
    {SDLK_KP_1, 97},         {SDLK_KP_2, 98},         {SDLK_KP_3, 99},
    {SDLK_KP_4, 100},        {SDLK_KP_5, 101},        {SDLK_KP_6, 102},
    {SDLK_KP_7, 103},        {SDLK_KP_8, 104},        {SDLK_KP_9, 105},
    {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},     {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},   {SDLK_KP_DIVIDE, 111},   {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},  {SDLK_SEMICOLON, 186},   {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},       {SDLK_MINUS, 189},       {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191},       {SDLK_BACKQUOTE, 192},   {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},   {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
};

bool WindowIsMinimised() {
  return demoSdlWindow && (SDL_GetWindowFlags(demoSdlWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

// Fills message from a window event; false when the event means nothing to the demo.
void TranslateWindowEvent(const SDL_WindowEvent& event, WindowMessage* message) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      message->type = WindowMessageType::Close;
      return;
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
    default:
      return;
  }
}

}  // namespace

int VirtualKeyFromKeycode(int sdlKeycode) {
  if (sdlKeycode >= 'a' && sdlKeycode <= 'z') return sdlKeycode - 'a' + 'A';
  if (sdlKeycode >= '0' && sdlKeycode <= '9') return sdlKeycode;
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return 112 + (sdlKeycode - SDLK_F1);
  if (sdlKeycode >= SDLK_F13 && sdlKeycode <= SDLK_F24) return 124 + (sdlKeycode - SDLK_F13);
  for (const KeyMapping& mapping : kKeyTable) {
    if (mapping.keycode == sdlKeycode) return mapping.virtualKey;
  }
  return -1;
}

bool PeekWindowMessage(WindowMessage* message) {
  *message = WindowMessage{};
  SDL_Event event;
  if (!SDL_PollEvent(&event)) return false;
  switch (event.type) {
    case SDL_QUIT:
      message->type = WindowMessageType::Quit;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      message->type =
          event.type == SDL_KEYDOWN ? WindowMessageType::KeyDown : WindowMessageType::KeyUp;
      message->virtualKey = VirtualKeyFromKeycode(event.key.keysym.sym);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window, message);
      break;
    default:
      break;
  }
  return true;
}

void PostQuitMessage() {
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
