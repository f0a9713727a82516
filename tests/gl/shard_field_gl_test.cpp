// Shard field drawing: what the first frame shows, the step after the draw,
// the strict bounce at the field's edges, and the GL state it leaves alone.
#include <gtest/gtest.h>

#include "effects/shard_field.h"
#include "platform/random.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"

namespace {

// Field units onto the whole view: x -50..50 -> 0..800, y -50..50 -> 0..600.
void ViewWholeField() { gltest::SetOrthographicView(-50.0, 50.0, -50.0, 50.0, -1.0, 1.0); }

}  // namespace

TEST(ShardFieldGl, FirstFrameShowsTheLayoutInTheLowerLeft) {
  gltest::ResetGlState();
  ViewWholeField();
  platform::ResetRand();
  for (ShardRect& piece : shardRects) piece = {};
  InitShardField();
  DrawShardField();
  const auto frame = gltest::ReadFrame();
  EXPECT_GT(gltest::CountLitPixels(frame), 1000);
  // Nothing beyond 48 in x or y (pixels 784.. and 588..).
  for (int y = 0; y < 600; ++y) {
    for (int x = 785; x < 800; ++x) ASSERT_TRUE(gltest::IsBlack(frame, x, y)) << x << "," << y;
  }
  for (int y = 589; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) ASSERT_TRUE(gltest::IsBlack(frame, x, y)) << x << "," << y;
  }
  // Piece 0 of a fresh layout covers (-16..23, -38..-9): its middle is lit.
  EXPECT_FALSE(gltest::IsBlack(frame, (3 + 50) * 8, (-24 + 50) * 6));
}

TEST(ShardFieldGl, PiecesMoveAfterDrawingAndTurnOnlyPastAnEdge) {
  gltest::ResetGlState();
  for (ShardRect& piece : shardRects) piece = {};
  shardRects[0] = {40.0f, 0.0f, 49.5f, 5.0f, 0.5f, 0.0f};         // reaches x = 50 exactly
  shardRects[1] = {-49.0f, -49.5f, -40.0f, -40.0f, 0.0f, -0.5f};  // reaches y = -50 exactly
  shardRects[2] = {0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f};         // never moves
  shardRects[3] = {5.0f, 5.0f, 5.0f, 9.0f, 0.25f, 0.0f};          // width 0: draws nothing, moves

  DrawShardField();
  EXPECT_EQ(shardRects[0].right, 50.0f);
  EXPECT_EQ(shardRects[0].speedX, 0.5f);  // at the edge, not past it
  EXPECT_EQ(shardRects[1].bottom, -50.0f);
  EXPECT_EQ(shardRects[1].speedY, -0.5f);
  EXPECT_EQ(shardRects[3].left, 5.25f);
  EXPECT_EQ(shardRects[3].right, 5.25f);

  DrawShardField();
  EXPECT_EQ(shardRects[0].right, 50.5f);  // past the edge and not clamped
  EXPECT_EQ(shardRects[0].left, 41.0f);
  EXPECT_EQ(shardRects[0].speedX, -0.5f);  // turned
  EXPECT_EQ(shardRects[0].bottom, 0.0f);   // the other axis untouched
  EXPECT_EQ(shardRects[1].bottom, -50.5f);
  EXPECT_EQ(shardRects[1].speedY, 0.5f);
  EXPECT_EQ(shardRects[1].left, -49.0f);

  DrawShardField();
  EXPECT_EQ(shardRects[0].right, 50.0f);
  EXPECT_EQ(shardRects[0].speedX, -0.5f);  // already inside again: keeps going

  const ShardRect still = shardRects[2];
  EXPECT_EQ(still.left, 0.0f);
  EXPECT_EQ(still.bottom, 0.0f);
  EXPECT_EQ(still.right, 10.0f);
  EXPECT_EQ(still.top, 10.0f);
}

TEST(ShardFieldGl, DrawsWithTheCallersStateAndChangesNone) {
  gltest::ResetGlState();
  const GLuint texture = gltest::MakeRgbTexture(1, 1, {200, 100, 50});
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
  glTranslatef(0.0f, 0.0f, -100.0f);
  const auto modelview = gltest::GetMatrix(GL_MODELVIEW_MATRIX);
  platform::ResetRand();
  InitShardField();
  DrawShardField();
  EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(gltest::GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(gltest::GetInt(GL_BLEND_DST), GL_ONE);
  EXPECT_EQ(gltest::GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
  EXPECT_TRUE(gltest::SameMatrix(gltest::GetMatrix(GL_MODELVIEW_MATRIX), modelview));
  // Half-transparent additive texel over black: about half the texel's colour.
  const auto frame = gltest::ReadFrame();
  bool foundHalf = false;
  for (size_t i = 0; i < frame.size() && !foundHalf; i += 3) {
    foundHalf = frame[i] >= 98 && frame[i] <= 102 && frame[i + 1] >= 48 && frame[i + 1] <= 52;
  }
  EXPECT_TRUE(foundHalf);
  glDeleteTextures(1, &texture);
}
