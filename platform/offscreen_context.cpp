// Headless GL through EGL's surfaceless Mesa platform; see offscreen_context.h.
#include "platform/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "platform/gl_framebuffer_functions.h"

namespace platform {
namespace {

// State of the one offscreen context; DestroyOffscreenContext clears everything here except the
// size, which RecreateOffscreenContext reads back.
EGLDisplay display = EGL_NO_DISPLAY;
EGLContext context = EGL_NO_CONTEXT;
GLuint framebuffer = 0;
GLuint colourBuffer = 0;
GLuint depthStencilBuffer = 0;
int fbWidth = 0;
int fbHeight = 0;

// Every failure goes through here, so a half-built display, context or framebuffer is torn down
// before false is returned; error may be null.
bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  DestroyOffscreenContext();
  return false;
}

// Adapts eglGetProcAddress, which returns a function-pointer type, to the void* loader signature.
void* EglProcAddress(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// Runs with the new context current, so the entry points are looked up for it and the objects are
// made in it.
bool MakeFramebuffer(std::string* error) {
  if (!LoadFramebufferFunctions(EglProcAddress)) {
    return Fail(error, "the GL driver offers no framebuffer objects");
  }
  gl.genFramebuffers(1, &framebuffer);
  gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl.genRenderbuffers(1, &colourBuffer);
  gl.bindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
  // Both renderbuffers take the size stored by CreateOffscreenContext before anything else could
  // fail.
  gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, fbWidth, fbHeight);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
  gl.genRenderbuffers(1, &depthStencilBuffer);
  gl.bindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer);
  gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, fbWidth, fbHeight);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                             depthStencilBuffer);
  if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    return Fail(error, "the offscreen framebuffer is incomplete");
  }
  // The framebuffer object, not a surface, is the draw and read target, so ReadOffscreenRgb reads
  // exactly what was drawn.
  glViewport(0, 0, fbWidth, fbHeight);
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  return true;
}

// Mesa unloads its driver when the display is terminated. Keeping the driver
// mapped for the process's life makes re-creation cheaper and lets leak
// reports name the driver for what it leaves behind.
void PinMesaDriver() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) -> int {
        const char* name = info->dlpi_name;
        if (name && std::strstr(name, "/dri/") && std::strstr(name, "_dri.so")) {
          // RTLD_NOLOAD only adds a reference to a library already mapped, and RTLD_NODELETE keeps
          // it mapped after eglTerminate drops Mesa's own.
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        // Zero keeps the walk going over every loaded object.
        return 0;
      },
      nullptr);
}

}  // namespace

bool CreateOffscreenContext(int width, int height, std::string* error) {
  // Releases any earlier context first, so a second call replaces it.
  DestroyOffscreenContext();
  // Stored before any step can fail, so a later RecreateOffscreenContext reuses this size even
  // after a failed attempt.
  fbWidth = width;
  fbHeight = height;

  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return Fail(error, "EGL has no eglGetPlatformDisplayEXT");
  display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return Fail(error, "no surfaceless EGL display (Mesa missing?)");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) {
    // Cleared so Fail's teardown does not call eglTerminate on a display that never initialised.
    display = EGL_NO_DISPLAY;
    return Fail(error, "eglInitialize failed");
  }
  PinMesaDriver();
  if (!eglBindAPI(EGL_OPENGL_API)) return Fail(error, "EGL cannot bind the OpenGL API");

  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  // The surfaceless platform may offer no pbuffer configs; any GL config will do.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &configCount) || configCount < 1) {
    const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    if (!eglChooseConfig(display, anyAttribs, &config, 1, &configCount) || configCount < 1) {
      // With no config found, null is passed on and any failure shows up as the context creation
      // error below.
      config = nullptr;
    }
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                   EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) return Fail(error, "cannot create a compatibility GL context");
  // Made current with no surface at all; the framebuffer object made next is what gives it
  // somewhere to draw.
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    return Fail(error, "cannot make the GL context current without a surface");
  }
  return MakeFramebuffer(error);
}

void DestroyOffscreenContext() {
  // GL objects can only be deleted while their context exists, and only through entries that were
  // loaded.
  if (display != EGL_NO_DISPLAY && context != EGL_NO_CONTEXT) {
    if (framebuffer && gl.deleteFramebuffers) gl.deleteFramebuffers(1, &framebuffer);
    if (colourBuffer && gl.deleteRenderbuffers) gl.deleteRenderbuffers(1, &colourBuffer);
    if (depthStencilBuffer && gl.deleteRenderbuffers)
      gl.deleteRenderbuffers(1, &depthStencilBuffer);
  }
  framebuffer = colourBuffer = depthStencilBuffer = 0;
  if (display != EGL_NO_DISPLAY) {
    // The context is released from the current thread before it is destroyed.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
  }
  context = EGL_NO_CONTEXT;
  display = EGL_NO_DISPLAY;
}

bool RecreateOffscreenContext(std::string* error) {
  const int width = fbWidth;
  const int height = fbHeight;
  return CreateOffscreenContext(width, height, error);
}

bool HasOffscreenContext() { return context != EGL_NO_CONTEXT; }
int OffscreenWidth() { return fbWidth; }
int OffscreenHeight() { return fbHeight; }

std::vector<uint8_t> ReadOffscreenRgb() {
  // Sized before the context check, so without a context the result is a zero-filled buffer of the
  // full size.
  std::vector<uint8_t> rgb(static_cast<size_t>(fbWidth) * fbHeight * 3);
  if (!HasOffscreenContext()) return rgb;
  // Byte packing makes each row exactly width * 3 bytes, matching rowBytes below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, fbWidth, fbHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // GL rows are bottom-up; flip to top-down.
  const size_t rowBytes = static_cast<size_t>(fbWidth) * 3;
  std::vector<uint8_t> row(rowBytes);
  // Swaps row y with its mirror; with height 5 rows 0 and 4, then 1 and 3, are swapped and row 2
  // stays.
  for (int y = 0; y < fbHeight / 2; ++y) {
    uint8_t* a = rgb.data() + y * rowBytes;
    uint8_t* b = rgb.data() + (fbHeight - 1 - y) * rowBytes;
    std::copy(a, a + rowBytes, row.begin());
    std::copy(b, b + rowBytes, a);
    std::copy(row.begin(), row.end(), b);
  }
  return rgb;
}

}  // namespace platform
