// Checks the fullscreen present on a real X server: the 800 x 600 picture is
// scaled onto the whole screen with its aspect kept and black bars, and the
// GL state the show hands from frame to frame survives the present.
// Run by tests/e2e/fullscreen_present.sh under Xvfb; exit code 0 when all holds.
#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/demo_window.h"
#include "platform/window.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

// The screen's pixel at (x, y), y down, as 0xRRGGBB.
unsigned long ScreenPixel(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xFFFFFFFFul;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
  XDestroyImage(image);
  return pixel;
}

}  // namespace

int main() {
  if (!CreateDemoWindow(kFirstWindowTitle, kWindowWidth, kWindowHeight, kWindowBits, true))
    return 2;
  Check(platform::WindowIsFullscreen(), "fullscreen window");

  // A known picture: red, with the bottom-left quarter green.
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 800, 0, 600, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glColor3f(0.0f, 1.0f, 0.0f);
  glRecti(0, 0, 400, 300);

  // State the next frame would rely on.
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_SCISSOR_TEST);
  glScissor(1, 2, 3, 4);
  glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(5.0f, 6.0f, 7.0f);
  glMatrixMode(GL_PROJECTION);
  GLint framebufferBefore = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferBefore);

  platform::PresentFrame();
  // Through the window surface on a software renderer, unless told to use GL.
  const char* present = std::getenv("TESSALINE_PRESENT");
  const bool glWanted = present && std::string(present) == "gl";
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (glWanted || renderer.find("llvmpipe") == std::string::npos) {
    Check(!platform::PresentUsesWindowSurface(), "the GL present when asked for");
  } else {
    Check(platform::PresentUsesWindowSurface(), "the window-surface present on llvmpipe");
  }
  std::printf("present: %s\n", platform::PresentUsesWindowSurface() ? "window surface" : "GL quad");

  GLint value = 0;
  glGetIntegerv(GL_MATRIX_MODE, &value);
  Check(value == GL_PROJECTION, "matrix mode kept");
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
  Check(value == static_cast<GLint>(texture), "texture binding kept");
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &value);
  Check(value == framebufferBefore && value != 0, "drawing goes to the picture again");
  Check(glIsEnabled(GL_TEXTURE_2D) && glIsEnabled(GL_DEPTH_TEST) && glIsEnabled(GL_BLEND) &&
            glIsEnabled(GL_SCISSOR_TEST),
        "enables kept");
  glGetIntegerv(GL_BLEND_DST, &value);
  Check(value == GL_ONE, "blend function kept");
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
  Check(value == GL_ADD, "texture environment kept");
  GLint box[4] = {};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  Check(box[0] == 1 && box[3] == 4, "scissor box kept");
  glGetIntegerv(GL_VIEWPORT, box);
  Check(box[2] == 800 && box[3] == 600, "viewport kept");
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  Check(colour[0] == 0.25f && colour[2] == 0.75f, "current colour kept");
  glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
  Check(colour[0] == 1.0f && colour[1] == 0.0f, "clear colour kept");
  GLfloat matrix[16] = {};
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  Check(matrix[12] == 5.0f && matrix[13] == 6.0f && matrix[14] == 7.0f, "modelview kept");
  Check(glGetError() == GL_NO_ERROR, "no GL error");

  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  const int screenW = DisplayWidth(display, DefaultScreen(display));
  const int screenH = DisplayHeight(display, DefaultScreen(display));
  // A screen wider than 4:3 gets bars left and right.
  const int pictureW = screenH * 4 / 3;
  const int left = (screenW - pictureW) / 2;
  usleep(200000);
  const unsigned long black = 0, red = 0xFF0000, green = 0x00FF00;
  Check(ScreenPixel(display, left / 2, screenH / 2) == black, "left bar black");
  Check(ScreenPixel(display, screenW - left / 2, screenH / 2) == black, "right bar black");
  Check(ScreenPixel(display, left + pictureW / 4, screenH * 3 / 4) == green,
        "picture's bottom-left quarter where it belongs");
  Check(ScreenPixel(display, left + pictureW * 3 / 4, screenH / 4) == red,
        "picture's top-right quarter where it belongs");
  Check(ScreenPixel(display, left + 2, 2) == red, "picture reaches the top-left corner");
  Check(ScreenPixel(display, left + pictureW - 3, screenH - 3) == red,
        "picture reaches the bottom-right corner");
  // A smooth scale: where green meets red, pixels between the two.
  bool blended = false;
  for (int x = left + pictureW / 2 - 4; x <= left + pictureW / 2 + 4; ++x) {
    const unsigned long pixel = ScreenPixel(display, x, screenH * 3 / 4);
    blended = blended || ((pixel & 0xFF0000) && (pixel & 0x00FF00));
  }
  Check(blended, "the picture is scaled smoothly (blended pixels where green meets red)");
  XCloseDisplay(display);

  DestroyDemoWindow();
  if (failures == 0) std::printf("fullscreen present: all checks hold\n");
  return failures == 0 ? 0 : 1;
}
