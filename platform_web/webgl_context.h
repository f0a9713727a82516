// The show's WebGL 2 context on the page's canvas (#canvas), its drawing
// buffer always the 800 x 600 picture; the page's style scales the canvas
// onto the screen with black bars, as the native fullscreen scales its
// picture. No alpha (the picture is opaque, whatever alpha the show writes)
// and no antialiasing (the native picture has none).
#pragma once
#include <string>

namespace platform {

// Creates the context and makes it current. keepPicture keeps the drawing
// buffer after it was shown (the still mode, whose one frame is read by a
// screenshot later). False with a reason when the browser has no WebGL 2.
bool CreateWebGlContext(bool keepPicture, std::string* error);

// The context's GLES entry points by name (for the GL subset).
void* WebGlProcAddress(const char* name);

}  // namespace platform
