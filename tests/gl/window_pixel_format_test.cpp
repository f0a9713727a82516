// The window's own framebuffer on a real X server (an Xvfb of the test's own):
// double-buffered RGB with depth and stencil, and no alpha channel, so a
// compositing desktop never shows the window see-through where the cleared
// alpha is below one.
#include <GL/gl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/offscreen_context.h"
#include "platform/window.h"

extern char** environ;

namespace {

// Starts Xvfb on a free display; returns its PID (0 on failure) and sets *display.
pid_t StartXvfb(std::string* display) {
  int fds[2];
  if (pipe(fds) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"Xvfb",        "-displayfd", "3",   "-screen", "0",
                        "1024x768x24", "-nolisten",  "tcp", nullptr};
  pid_t pid = 0;
  const int failed =
      posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string number;
  char c = 0;
  while (!failed && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (failed) return 0;
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
  }
  *display = ":" + number;
  return pid;
}

}  // namespace

TEST(WindowPixelFormat, TheWindowHasColourDepthAndStencilButNoAlpha) {
  std::string display;
  const pid_t xvfb = StartXvfb(&display);
  ASSERT_NE(xvfb, 0) << "no Xvfb";
  setenv("DISPLAY", display.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  // One API's context at a time on this thread: the offscreen one steps aside.
  platform::DestroyOffscreenContext();

  GLint alpha = -1, red = 0, depth = 0, stencil = 0;
  GLboolean doubleBuffer = GL_FALSE;
  ASSERT_TRUE(platform::StartVideo());
  for (const bool fullscreen : {false, true}) {
    SCOPED_TRACE(fullscreen ? "fullscreen" : "windowed");
    ASSERT_TRUE(platform::OpenWindow("Tessaline", 800, 600, fullscreen, 32, 16, 8));
    ASSERT_TRUE(platform::CheckNativeWindow());
    ASSERT_TRUE(platform::CreateGlContext());
    ASSERT_TRUE(platform::ActivateGlContext());
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffer);
    platform::DeactivateGlContext();
    platform::DeleteGlContext();
    platform::CloseWindow();
    EXPECT_EQ(alpha, 0);
    EXPECT_GE(red, 8);
    EXPECT_GE(depth, 16);
    EXPECT_GE(stencil, 8);
    EXPECT_TRUE(doubleBuffer);
  }

  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  std::string error;
  EXPECT_TRUE(platform::CreateOffscreenContext(800, 600, &error)) << error;
}
