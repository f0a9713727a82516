// A headless OpenGL context: EGL on Mesa (surfaceless platform, no X server),
// a compatibility-profile context and a framebuffer object with RGBA8 colour
// and 24-bit depth / 8-bit stencil, bound as the draw and read target.
// Used by the capture tool, the GL tests and the benchmarks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Creates the context and a width x height framebuffer and makes them current.
// On failure returns false and sets *error (if given) to a readable reason.
bool CreateOffscreenContext(int width, int height, std::string* error = nullptr);

// Releases the framebuffer, the context and the display. Safe when none exists.
void DestroyOffscreenContext();

// Re-creates the context as after a window re-creation: every texture and
// display list of the old context is gone. Same size as before.
bool RecreateOffscreenContext(std::string* error = nullptr);

bool HasOffscreenContext();
int OffscreenWidth();
int OffscreenHeight();

// Reads the framebuffer as RGB rows, top row first.
std::vector<uint8_t> ReadOffscreenRgb();

}  // namespace platform
