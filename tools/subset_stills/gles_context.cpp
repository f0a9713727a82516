// Surfaceless GLES 3 context; see gles_context.h.
#include "tools/subset_stills/gles_context.h"

// Turning off the prototypes means every GL function must be fetched through eglGetProcAddress, as
// Load and the calls below do.
#define GL_GLES_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

namespace {

// The process holds one context in this file-scope state; CreateGlesContext fills it and
// DestroyGlesContext resets it.
EGLDisplay display = EGL_NO_DISPLAY;
EGLContext context = EGL_NO_CONTEXT;
GLuint framebuffer = 0;
GLuint renderbuffers[2] = {0, 0};

// Fail records the message and tears down whatever was already made, so after a false return no
// partial context remains.
bool Fail(std::string* error, const char* text) {
  if (error) *error = text;
  DestroyGlesContext();
  return false;
}

template <typename Function>
Function Load(const char* name) {
  return reinterpret_cast<Function>(eglGetProcAddress(name));
}

}  // namespace

void* GlesProcAddress(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

bool CreateGlesContext(int width, int height, std::string* error) {
  auto getPlatformDisplay = Load<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
  if (!getPlatformDisplay) return Fail(error, "EGL has no eglGetPlatformDisplayEXT");
  // The surfaceless platform needs neither a window nor a display server.
  display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    // The display is cleared before Fail so that teardown does not make calls on a display that
    // never initialised.
    display = EGL_NO_DISPLAY;
    return Fail(error, "no surfaceless EGL display (Mesa missing?)");
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return Fail(error, "EGL cannot bind the GLES API");
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // When no config matches, config stays null and the context is requested without one.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) config = nullptr;
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                   EGL_NONE};
  context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) return Fail(error, "cannot create a GLES 3 context");
  // With no surfaces there is no default framebuffer, which is why the offscreen framebuffer
  // object is built below.
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    return Fail(error, "cannot make the GLES context current without a surface");
  }
  auto genFramebuffers = Load<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
  auto bindFramebuffer = Load<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
  auto genRenderbuffers = Load<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers");
  auto bindRenderbuffer = Load<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer");
  auto storage = Load<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage");
  auto attach = Load<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer");
  auto status = Load<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");
  auto viewport = Load<PFNGLVIEWPORTPROC>("glViewport");
  auto scissor = Load<PFNGLSCISSORPROC>("glScissor");
  if (!genFramebuffers || !bindFramebuffer || !genRenderbuffers || !bindRenderbuffer || !storage ||
      !attach || !status || !viewport || !scissor) {
    return Fail(error, "the GLES driver lacks framebuffer objects");
  }
  // The framebuffer stays bound after this function returns, so later drawing goes into its RGBA8
  // colour and 24/8 depth-stencil renderbuffers at the requested size.
  genFramebuffers(1, &framebuffer);
  bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  genRenderbuffers(2, renderbuffers);
  bindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
  storage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
  bindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
  storage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  attach(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
  if (status(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    return Fail(error, "the offscreen framebuffer is incomplete");
  }
  // A window's drawable sets these at first use; a framebuffer object does not.
  viewport(0, 0, width, height);
  scissor(0, 0, width, height);
  return true;
}

void DestroyGlesContext() {
  // GL objects are deleted only while the context still exists and is current, before it is
  // unbound and destroyed below.
  if (display != EGL_NO_DISPLAY && context != EGL_NO_CONTEXT) {
    auto deleteFramebuffers = Load<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
    auto deleteRenderbuffers = Load<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers");
    if (framebuffer && deleteFramebuffers) deleteFramebuffers(1, &framebuffer);
    if (renderbuffers[0] && deleteRenderbuffers) deleteRenderbuffers(2, renderbuffers);
  }
  // Handles are zeroed so that a second call, or a Fail after partial setup, does not delete
  // anything twice.
  framebuffer = renderbuffers[0] = renderbuffers[1] = 0;
  if (display != EGL_NO_DISPLAY) {
    // The context is unbound before it is destroyed and the display terminated.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
  }
  context = EGL_NO_CONTEXT;
  display = EGL_NO_DISPLAY;
}
