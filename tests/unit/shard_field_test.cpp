// Shard layout from a fresh generator: the exact first piece, the draw count
// and the ranges every piece must keep.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/shard_field.h"
#include "platform/random.h"

namespace {

bool IsWhole(float v) { return v == std::floor(v); }

// Speeds come as 0, n / 10 + 0.001 or n / -10 + 0.001 for n in 0..9.
bool IsAllowedSpeed(float v) {
  if (v == 0.0f) return true;
  for (int n = 0; n < 10; ++n) {
    if (v == static_cast<float>(n / 10.0 + 0.001) || v == static_cast<float>(n / -10.0 + 0.001)) {
      return true;
    }
  }
  return false;
}

}  // namespace

TEST(ShardField, FirstPieceFromAFreshGenerator) {
  // From state 1 the generator gives 41, 18467, 6334, 26500, 19169, 15724,
  // 11478, 29358: a = 2, b = 2 (flags 10: x moves left, y "down"), speeds
  // 4 / -10 + 0.001 and 0 / -10 + 0.001, then halves 34, 12, 39, 29.
  platform::ResetRand();
  for (ShardRect& piece : shardRects) piece = {};
  InitShardField();
  const ShardRect& first = shardRects[0];
  EXPECT_EQ(first.speedX, static_cast<float>(-0.4 + 0.001));
  EXPECT_EQ(first.speedY, 0.001f);  // a drawn 0 still moves, by +0.001
  EXPECT_EQ(first.left, -16.0f);
  EXPECT_EQ(first.bottom, -38.0f);
  EXPECT_EQ(first.right, 23.0f);
  EXPECT_EQ(first.top, -9.0f);
}

TEST(ShardField, LayoutDrawsSixValuesPerPiecePlusOnePerWrittenSpeed) {
  platform::ResetRand();
  for (ShardRect& piece : shardRects) piece = {};
  InitShardField();
  uint64_t expected = 0;
  for (const ShardRect& piece : shardRects) {
    expected += 6 + (piece.speedX != 0.0f) + (piece.speedY != 0.0f);
    EXPECT_TRUE(IsAllowedSpeed(piece.speedX)) << piece.speedX;
    EXPECT_TRUE(IsAllowedSpeed(piece.speedY)) << piece.speedY;
    // Lower-left corner a whole number in -50..-1, size a whole number 0..49.
    EXPECT_TRUE(IsWhole(piece.left) && IsWhole(piece.bottom));
    EXPECT_GE(piece.left, -50.0f);
    EXPECT_LE(piece.left, -1.0f);
    EXPECT_GE(piece.bottom, -50.0f);
    EXPECT_LE(piece.bottom, -1.0f);
    EXPECT_TRUE(IsWhole(piece.right - piece.left) && IsWhole(piece.top - piece.bottom));
    EXPECT_GE(piece.right - piece.left, 0.0f);
    EXPECT_LE(piece.right - piece.left, 49.0f);
    EXPECT_GE(piece.top - piece.bottom, 0.0f);
    EXPECT_LE(piece.top - piece.bottom, 49.0f);
    EXPECT_LE(piece.right, 48.0f);
    EXPECT_LE(piece.top, 48.0f);
  }
  EXPECT_EQ(platform::RandDrawCount(), expected);
}

TEST(ShardField, ALaterLayoutKeepsSpeedsItsFlagsLeaveUnwritten) {
  // After a window re-creation the layout runs again on the same table: a
  // piece whose new flags skip a speed keeps the old value.
  platform::ResetRand();
  for (ShardRect& piece : shardRects) piece = {0, 0, 0, 0, 7.0f, 7.0f};
  InitShardField();
  int kept = 0;
  for (const ShardRect& piece : shardRects) kept += (piece.speedX == 7.0f) + (piece.speedY == 7.0f);
  EXPECT_GT(kept, 0);
  // Piece 0's flags write both speeds (see FirstPieceFromAFreshGenerator).
  EXPECT_NE(shardRects[0].speedX, 7.0f);
  EXPECT_NE(shardRects[0].speedY, 7.0f);
}
