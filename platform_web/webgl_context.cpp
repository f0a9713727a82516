// WebGL 2 context on the page's canvas; see webgl_context.h.
#include "platform_web/webgl_context.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include "platform/picture_size.h"

namespace platform {

namespace {
constexpr const char* kCanvas = "#canvas";
}

bool CreateWebGlContext(bool keepPicture, std::string* error) {
  // The drawing buffer is fixed at the picture size before the context is created; CSS scaling
  // does not change it.
  emscripten_set_canvas_element_size(kCanvas, kPictureWidth, kPictureHeight);
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;
  // Without preserveDrawingBuffer, WebGL may clear the buffer once it is shown, and a later
  // screenshot would find an empty canvas.
  attributes.preserveDrawingBuffer = keepPicture ? EM_TRUE : EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(kCanvas, &attributes);
  // Emscripten context handles are positive on success, so zero or a negative value means no
  // context was created.
  if (context <= 0) {
    *error = "This browser could not give the show a WebGL 2 context.";
    return false;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    *error = "The WebGL 2 context could not be made current.";
    return false;
  }
  return true;
}

void* WebGlProcAddress(const char* name) { return emscripten_webgl_get_proc_address(name); }

}  // namespace platform
