// Main of the capture tests: one 160 x 120 offscreen context for the whole
// run. It is never torn down: a context destroyed after llvmpipe has compiled
// its draws leaves allocations behind that LeakSanitizer cannot trace to Mesa.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/offscreen_context.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string error;
  if (!platform::CreateOffscreenContext(160, 120, &error)) {
    std::fprintf(stderr, "No offscreen GL context: %s\n", error.c_str());
    return 1;
  }
  return RUN_ALL_TESTS();
}
