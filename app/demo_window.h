// The demo's window with its GL context: created at start and again after
// every F1 (in the other display mode), destroyed at the end. Creation sets
// the viewport and projection and runs the start-up loading in the new context.
#pragma once
#include <cstdint>

#include "platform/picture_size.h"

struct DemoWindow {
  // Which parts exist, so that teardown takes down only what was built.
  bool window = false;
  bool renderContext = false;
  uint8_t fullscreen = 1;  // fullscreen wanted (and in force once created)
  // The viewer declined windowed mode when no fullscreen window could be
  // had: the show ends, by choice rather than by failure.
  bool declinedWindowed = false;
};

extern DemoWindow demoWindow;

constexpr int kWindowWidth = platform::kPictureWidth;
constexpr int kWindowHeight = platform::kPictureHeight;
constexpr int kWindowBits = 32;

// The window made at start is titled "Morvel"; every window F1 makes after it
// is titled "Tessaline". They differ on purpose, not by oversight: keep both
// as they are (the end-to-end tests tell the first window from a re-created
// one by its title).
constexpr const char* kFirstWindowTitle = "Morvel";
constexpr const char* kToggledWindowTitle = "Tessaline";

// Builds window, context, viewport and projection, then LoadStartupResources.
// On failure tears down what it built, shows the message, returns false.
bool CreateDemoWindow(const char* title, int width, int height, int bits, bool fullscreen);

// Takes everything down in reverse order; safe when parts are missing.
void DestroyDemoWindow();
