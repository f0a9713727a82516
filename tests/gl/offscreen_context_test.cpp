// The offscreen context itself: size, clear and read-back, re-creation.
#include <gtest/gtest.h>

#include "platform/offscreen_context.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_test_support.h"

// Needs the context to be 800 x 600, then checks that ReadOffscreenRgb returns rows top first: the
// frame is cleared red and only GL's window row 0, the bottom one, is cleared green, so green must
// sit at the buffer's last row.
TEST(OffscreenContext, ClearsAndReadsBackTopRowFirst) {
  ASSERT_TRUE(platform::HasOffscreenContext());
  EXPECT_EQ(platform::OffscreenWidth(), 800);
  EXPECT_EQ(platform::OffscreenHeight(), 600);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Paint the bottom row green with a scissored clear; read-back must put it last.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 800, 1);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  const auto rgb = platform::ReadOffscreenRgb();
  ASSERT_EQ(rgb.size(), 800u * 600u * 3u);
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[1], 0);
  // Start of row 599 in the buffer: 599 x 800 pixels x 3 bytes.
  const size_t last = (599u * 800u) * 3u;
  EXPECT_EQ(rgb[last], 0);
  EXPECT_EQ(rgb[last + 1], 255);
  // PixelAt is expected to count y from the bottom, unlike the buffer above, so the green row is
  // its row 0.
  EXPECT_EQ(gltest::PixelAt(10, 0)[1], 255);
  glClearColor(0, 0, 0, 0);
}

TEST(OffscreenContext, RecreationDropsTexturesOfTheOldContext) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  EXPECT_TRUE(glIsTexture(name));
  // A texture name from the old context must not name a texture in the new one.
  ASSERT_TRUE(platform::RecreateOffscreenContext());
  EXPECT_FALSE(glIsTexture(name));
  EXPECT_EQ(gltest::GetInt(GL_DEPTH_BITS) >= 16, true);
}
