// Main of the GL tests: one offscreen 800 x 600 context (EGL on Mesa) for the
// whole run. Tests that need a fresh context call RecreateOffscreenContext.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/offscreen_context.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string error;
  if (!platform::CreateOffscreenContext(800, 600, &error)) {
    std::fprintf(stderr, "No offscreen GL context: %s\n", error.c_str());
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  platform::DestroyOffscreenContext();
  return result;
}
