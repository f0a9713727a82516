// The framebuffer-object entry points beyond OpenGL 1.1, loaded once per
// context by whoever made it (the window through SDL, the offscreen context
// through EGL). Both draw the show into a framebuffer object with them.
#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

namespace platform {

struct FramebufferFunctions {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
};

extern FramebufferFunctions gl;

// Looks every entry point up with the context's own loader; false when the
// driver lacks any of them (then none may be called).
using GlProcLoader = void* (*)(const char* name);
bool LoadFramebufferFunctions(GlProcLoader loader);

}  // namespace platform
