// The demo window and its GL context over SDL2; see window.h.
#include "platform/window.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gl_framebuffer_functions.h"
#include "platform/surface_present.h"
#include "platform/window_events.h"
#include "platform/window_state.h"
#include "platform/x11_fullscreen.h"

namespace platform {

SDL_Window* demoSdlWindow = nullptr;
int lastReportedWidth = 0;
int lastReportedHeight = 0;

namespace {

SDL_GLContext glContext = nullptr;
bool fullscreenWindow = false;
bool failedOnPixelFormat = false;

// The 800 x 600 picture of fullscreen mode: colour texture, depth/stencil buffer.
GLuint pictureFramebuffer = 0;
GLuint pictureColour = 0;
GLuint pictureDepthStencil = 0;
// On a software renderer the picture goes to the screen through the window
// surface instead of a scaled quad (surface_present.h); TESSALINE_PRESENT=gl
// keeps the GL present (tests compare the two).
bool presentThroughSurface = false;

// The SDL reason goes to standard error beside the demo's own message.
void ReportSdlError(const char* step) { std::fprintf(stderr, "%s: %s\n", step, SDL_GetError()); }

void* SdlProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

void DeletePictureFramebuffer() {
  if (pictureFramebuffer) {
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.deleteFramebuffers(1, &pictureFramebuffer);
  }
  if (pictureColour) glDeleteTextures(1, &pictureColour);
  if (pictureDepthStencil) gl.deleteRenderbuffers(1, &pictureDepthStencil);
  pictureFramebuffer = pictureColour = pictureDepthStencil = 0;
}

bool CreatePictureFramebuffer() {
  if (!LoadFramebufferFunctions(SdlProcAddress)) {
    std::fprintf(stderr, "The GL driver offers no framebuffer objects.\n");
    return false;
  }
  gl.genFramebuffers(1, &pictureFramebuffer);
  gl.bindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer);
  // The colour is a texture so that the present draws it as one textured
  // quad: on Mesa's software rasteriser that is many times faster than a
  // framebuffer blit into the window.
  GLint boundTexture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
  glGenTextures(1, &pictureColour);
  glBindTexture(GL_TEXTURE_2D, pictureColour);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPictureWidth, kPictureHeight, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
  gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureColour, 0);
  gl.genRenderbuffers(1, &pictureDepthStencil);
  gl.bindRenderbuffer(GL_RENDERBUFFER, pictureDepthStencil);
  gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kPictureWidth, kPictureHeight);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                             pictureDepthStencil);
  gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
  if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    std::fprintf(stderr, "The %d x %d picture framebuffer is incomplete.\n", kPictureWidth,
                 kPictureHeight);
    DeletePictureFramebuffer();
    return false;
  }
  glViewport(0, 0, kPictureWidth, kPictureHeight);
  const char* present = std::getenv("TESSALINE_PRESENT");
  presentThroughSurface = IsSoftwareRenderer() && !(present && std::strcmp(present, "gl") == 0);
  return true;
}

bool VideoDriverIsWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "wayland") == 0;
}

// SDL 2.26 repeats a held key itself on Wayland and stops only at the key's
// release or at a keyboard leave that names a live surface. Destroying the
// window while F1 is still down loses both (the leave arrives for a surface
// already gone and SDL drops it), so SDL repeats F1 for ever and the mode
// flips back and forth. The window is therefore hidden first and destroyed
// once the keys are up or the focus has left it, at most a second later; the
// events met meanwhile stay queued for the demo.
void LetKeysGoBeforeDestroying(SDL_Window* window) {
  if (SDL_GetKeyboardFocus() != window) return;
  SDL_HideWindow(window);
  const Uint64 deadline = SDL_GetTicks64() + 1000;
  for (;;) {
    SDL_PumpEvents();
    if (SDL_GetKeyboardFocus() != window) return;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    bool held = false;
    // Modifiers and locks do not repeat; a Shift held on purpose must not wait.
    for (int code = 0; code < count && !held; ++code) {
      held = state[code] && code != SDL_SCANCODE_CAPSLOCK && code != SDL_SCANCODE_NUMLOCKCLEAR &&
             code != SDL_SCANCODE_SCROLLLOCK &&
             !(code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI);
    }
    if (!held || SDL_GetTicks64() >= deadline) return;
    SDL_Delay(5);
  }
}

bool MentionsPixelFormat(const char* error) {
  std::string text(error ? error : "");
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // SDL's words when no GLX visual or EGL config matches the attributes.
  return text.find("find matching") != std::string::npos ||
         text.find("pixel format") != std::string::npos;
}

}  // namespace

bool StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // The demo posts its own quit when the window is closed, as a window
  // procedure would; SDL must not add a second one.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  UseStrictEventQueue();
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ReportSdlError("SDL video");
    return false;
  }
  // With no display SDL falls back to drivers that show nothing; the show
  // would then play unseen. Only a viewer who names such a driver gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool shows = driver && std::strcmp(driver, "offscreen") != 0 &&
                     std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "evdev") != 0;
  if (!shows && !SDL_getenv("SDL_VIDEODRIVER")) {
    std::fprintf(stderr, "No display to show the demo on (DISPLAY / WAYLAND_DISPLAY).\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_DisableScreenSaver();
  return true;
}

bool OpenWindow(const char* title, int width, int height, bool fullscreen, int colourBits,
                int depthBits, int stencilBits) {
  failedOnPixelFormat = false;
  const int channelBits = colourBits / 4;  // 32: 8 each for red, green and blue
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channelBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channelBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channelBits);
  // No alpha in the window: nothing blends with it, and a compositing
  // desktop would show the window see-through where the clear leaves it below one.
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  const bool askBeforeMapping = fullscreen && VideoDriverIsX11();
  int x = 0, y = 0, w = width, h = height;
  if (fullscreen) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) {
      ReportSdlError("SDL display bounds");
      return false;
    }
    x = bounds.x;
    y = bounds.y;
    w = bounds.w;
    h = bounds.h;
    flags |= SDL_WINDOW_BORDERLESS;
    // On X11 the window asks for fullscreen before it is mapped instead
    // (x11_fullscreen.h): SDL's own request costs a tenth of a second.
    if (!askBeforeMapping) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  SDL_Window* window = SDL_CreateWindow(title, x, y, w, h, flags);
  if (!window) {
    failedOnPixelFormat = MentionsPixelFormat(SDL_GetError());
    ReportSdlError("SDL window");
    return false;
  }
  if (askBeforeMapping && !AskFullscreenBeforeMapping(window)) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  demoSdlWindow = window;
  fullscreenWindow = fullscreen;
  int clientW = 0, clientH = 0;
  ClientSize(&clientW, &clientH);
  lastReportedWidth = clientW;
  lastReportedHeight = clientH;
  return true;
}

bool WindowFailedOnPixelFormat() { return failedOnPixelFormat; }

void CloseWindow() {
  ForgetPresentSurface();
  if (demoSdlWindow) {
    if (VideoDriverIsWayland()) LetKeysGoBeforeDestroying(demoSdlWindow);
    SDL_DestroyWindow(demoSdlWindow);
  }
  demoSdlWindow = nullptr;
  fullscreenWindow = false;
}

bool CheckNativeWindow() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!demoSdlWindow || !SDL_GetWindowWMInfo(demoSdlWindow, &info)) {
    ReportSdlError("SDL native window");
    return false;
  }
  return true;
}

bool CreateGlContext() {
  glContext = demoSdlWindow ? SDL_GL_CreateContext(demoSdlWindow) : nullptr;
  if (!glContext) {
    ReportSdlError("SDL GL context");
    return false;
  }
  // SDL makes a new context current at once; activation is a step of its own.
  SDL_GL_MakeCurrent(demoSdlWindow, nullptr);
  return true;
}

bool ActivateGlContext() {
  if (SDL_GL_MakeCurrent(demoSdlWindow, glContext) != 0) {
    ReportSdlError("SDL GL make current");
    return false;
  }
  // Several animations step once per frame: pace them by the display.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  return true;
}

bool CheckPixelFormat(int colourBits, int depthBits, int stencilBits) {
  // Read from the window's own framebuffer, before any framebuffer object is bound.
  const int channelBits = colourBits / 4;
  GLboolean doubleBuffer = GL_FALSE;
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffer);
  GLint red = 0, green = 0, blue = 0, depth = 0, stencil = 0;
  glGetIntegerv(GL_RED_BITS, &red);
  glGetIntegerv(GL_GREEN_BITS, &green);
  glGetIntegerv(GL_BLUE_BITS, &blue);
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  const bool ok = doubleBuffer && red >= channelBits && green >= channelBits &&
                  blue >= channelBits && depth >= depthBits && stencil >= stencilBits;
  if (!ok) {
    std::fprintf(stderr,
                 "The window's pixel format: double buffer %d, RGB %d/%d/%d, depth %d, "
                 "stencil %d.\n",
                 doubleBuffer ? 1 : 0, red, green, blue, depth, stencil);
  }
  return ok;
}

bool PreparePicture() {
  if (!fullscreenWindow) return true;
  return CreatePictureFramebuffer();
}

bool DeactivateGlContext() {
  if (!glContext) return true;
  if (SDL_GL_GetCurrentContext() == glContext) DeletePictureFramebuffer();
  pictureFramebuffer = pictureColour = pictureDepthStencil = 0;
  if (SDL_GL_MakeCurrent(demoSdlWindow, nullptr) != 0) {
    ReportSdlError("SDL GL release");
    return false;
  }
  return true;
}

void DeleteGlContext() {
  if (glContext) SDL_GL_DeleteContext(glContext);
  glContext = nullptr;
}

void ShowWindow() {
  if (!demoSdlWindow) return;
  SDL_ShowWindow(demoSdlWindow);
  // A Wayland compositor focuses a new window itself. SDL 2.26's raise there
  // asks for an activation token and sends the activation when the token
  // comes, even if the window was hidden meanwhile (an F1 pressed while the
  // window loads); sway 1.7 crashes on an activation for such a surface.
  if (!VideoDriverIsWayland()) SDL_RaiseWindow(demoSdlWindow);
}

void ShowMouseCursor(bool show) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void PresentFrame() {
  if (!demoSdlWindow) return;
  if (!pictureFramebuffer) {
    SDL_GL_SwapWindow(demoSdlWindow);
    return;
  }
  if (presentThroughSurface) {
    if (PresentThroughSurface(demoSdlWindow, kPictureWidth, kPictureHeight)) return;
    presentThroughSurface = false;  // no usable surface: the GL present from now on
  }
  int screenW = 0, screenH = 0;
  SDL_GL_GetDrawableSize(demoSdlWindow, &screenW, &screenH);
  // Largest 4:3 rectangle that fits, centred; the rest stays black.
  const double scale = std::min(static_cast<double>(screenW) / kPictureWidth,
                                static_cast<double>(screenH) / kPictureHeight);
  const int pictureW = static_cast<int>(std::lround(kPictureWidth * scale));
  const int pictureH = static_cast<int>(std::lround(kPictureHeight * scale));
  const int left = (screenW - pictureW) / 2;
  const int bottom = (screenH - pictureH) / 2;

  // The show hands its GL state on from frame to frame: everything the
  // present touches is saved here and restored after the swap.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
  for (const GLenum cap :
       {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_BLEND, GL_LIGHTING,
        GL_FOG, GL_CULL_FACE, GL_COLOR_LOGIC_OP, GL_TEXTURE_1D, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,
        GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q, GL_POLYGON_STIPPLE}) {
    glDisable(cap);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glViewport(0, 0, screenW, screenH);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  glViewport(left, bottom, pictureW, pictureH);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, pictureColour);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(-1.0f, -1.0f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(1.0f, -1.0f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(1.0f, 1.0f);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(-1.0f, 1.0f);
  glEnd();
  SDL_GL_SwapWindow(demoSdlWindow);

  gl.bindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer);
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopAttrib();  // also brings back the matrix mode, viewport and bindings
}

void ClientSize(int* width, int* height) {
  if (fullscreenWindow) {
    *width = kPictureWidth;
    *height = kPictureHeight;
    return;
  }
  *width = *height = 0;
  if (demoSdlWindow) SDL_GL_GetDrawableSize(demoSdlWindow, width, height);
}

bool WindowIsFullscreen() { return demoSdlWindow && fullscreenWindow; }

bool PresentUsesWindowSurface() { return WindowIsFullscreen() && presentThroughSurface; }

}  // namespace platform
