// Framebuffer-object entry points; see gl_framebuffer_functions.h.
#include "platform/gl_framebuffer_functions.h"

namespace platform {

// One table shared by every context that loads it; each successful load overwrites every entry, so
// after a context is re-created the pointers are those of the latest loader.
FramebufferFunctions gl;

namespace {

template <typename T>
bool Load(GlProcLoader loader, T& fn, const char* name) {
  // The entry is written even when the lookup fails, so a name the driver lacks leaves that entry
  // null.
  fn = reinterpret_cast<T>(loader(name));
  return fn != nullptr;
}

}  // namespace

bool LoadFramebufferFunctions(GlProcLoader loader) {
  // The && chain stops at the first missing name: the entries after it keep whatever they held
  // before.
  return Load(loader, gl.genFramebuffers, "glGenFramebuffers") &&
         Load(loader, gl.bindFramebuffer, "glBindFramebuffer") &&
         Load(loader, gl.deleteFramebuffers, "glDeleteFramebuffers") &&
         Load(loader, gl.genRenderbuffers, "glGenRenderbuffers") &&
         Load(loader, gl.bindRenderbuffer, "glBindRenderbuffer") &&
         Load(loader, gl.deleteRenderbuffers, "glDeleteRenderbuffers") &&
         Load(loader, gl.renderbufferStorage, "glRenderbufferStorage") &&
         Load(loader, gl.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
         Load(loader, gl.framebufferTexture2D, "glFramebufferTexture2D") &&
         Load(loader, gl.checkFramebufferStatus, "glCheckFramebufferStatus");
}

}  // namespace platform
