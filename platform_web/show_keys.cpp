// Keys and the fullscreen button; see show_keys.h.
#include "platform_web/show_keys.h"

#include <emscripten/html5.h>

#include <cstring>

namespace platform {
namespace {

constexpr const char* kStage = "#stage";
constexpr const char* kFullscreenButton = "#fullscreen-button";
constexpr const char* kPlayButton = "#play-button";

// Set only by Escape and never cleared, so EndRequested stays true for the rest of the run once
// Escape is pressed.
bool endRequested = false;
// Null until WaitForPlayButton stores the callback; OnPlayButton checks it before calling.
void (*playRequested)() = nullptr;

void ToggleFullscreen() {
  EmscriptenFullscreenChangeEvent state;
  // If the status query fails, the code treats the page as windowed and asks for fullscreen.
  if (emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen) {
    emscripten_exit_fullscreen();
  } else {
    emscripten_request_fullscreen(kStage, EM_TRUE);
  }
}

// Returning true keeps the browser's own action for the key (F1's help).
EM_BOOL OnKeyDown(int eventType, const EmscriptenKeyboardEvent* event, void* userData) {
  if (std::strcmp(event->key, "F1") == 0) {
    // Auto-repeats still return true but do not toggle, so holding F1 switches fullscreen only
    // once.
    if (!event->repeat) ToggleFullscreen();
    return EM_TRUE;
  }
  if (std::strcmp(event->key, "Escape") == 0) {
    endRequested = true;
    return EM_TRUE;
  }
  return EM_FALSE;
}

EM_BOOL OnFullscreenButton(int eventType, const EmscriptenMouseEvent* event, void* userData) {
  ToggleFullscreen();
  return EM_TRUE;
}

EM_BOOL OnPlayButton(int eventType, const EmscriptenMouseEvent* event, void* userData) {
  // The handler is removed before play runs, so a second click finds no handler and cannot call
  // play again.
  emscripten_set_click_callback(kPlayButton, nullptr, EM_TRUE, nullptr);  // once
  if (playRequested) playRequested();
  return EM_TRUE;
}

}  // namespace

void WaitForPlayButton(void (*play)()) {
  playRequested = play;
  emscripten_set_click_callback(kPlayButton, nullptr, EM_TRUE, OnPlayButton);
}

void ListenForShowKeys() {
  // Registered on the window rather than an element, so keys are seen whatever element holds
  // focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKeyDown);
  emscripten_set_click_callback(kFullscreenButton, nullptr, EM_TRUE, OnFullscreenButton);
}

bool EndRequested() { return endRequested; }

}  // namespace platform
