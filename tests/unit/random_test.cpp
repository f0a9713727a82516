// The shared generator: exact sequence from the documented formula.
#include <gtest/gtest.h>

#include "platform/random.h"

// Pins the first five values after a reset and checks that the draw counter counted each of those
// calls.
TEST(SharedRandom, FirstValuesFromStateOne) {
  platform::ResetRand();
  EXPECT_EQ(platform::Rand(), 41);
  EXPECT_EQ(platform::Rand(), 18467);
  EXPECT_EQ(platform::Rand(), 6334);
  EXPECT_EQ(platform::Rand(), 26500);
  EXPECT_EQ(platform::Rand(), 19169);
  EXPECT_EQ(platform::RandDrawCount(), 5u);
}

// Every draw in 100000 lies in 0..32767, and a reset partway through brings back the first value
// of the sequence.
TEST(SharedRandom, StaysInRangeAndResets) {
  platform::ResetRand();
  for (int i = 0; i < 100000; ++i) {
    const int v = platform::Rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
  platform::ResetRand();
  EXPECT_EQ(platform::Rand(), 41);
}
