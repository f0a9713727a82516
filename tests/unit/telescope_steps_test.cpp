// Telescoping offsets: how far each ring and the centre square of a face are
// pushed in, from swayAngle.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/telescope_cube.h"

TEST(TelescopeSteps, FromClosedToFullyOpen) {
  struct Case {
    float sway;
    float u;
  };
  const float halfPi = 1.5707964f;
  const Case cases[] = {{-halfPi, 0.0f}, {0.0f, 1.0f}, {halfPi, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sway);
    float steps[5];
    TelescopeSteps(c.sway, steps);
    EXPECT_EQ(steps[0], 0.0f);
    for (int k = 1; k < 5; ++k) EXPECT_NEAR(steps[k], k * c.u, 1e-6f) << "ring " << k;
  }
}

TEST(TelescopeSteps, SumsAreRoundedAsSinglePrecisionDoublings) {
  // d2 = u + u, d3 = u + d2, d4 = d2 + d2, each a float sum of the float u.
  float steps[5];
  TelescopeSteps(0.3f, steps);
  const float u = static_cast<float>(std::sin(static_cast<double>(0.3f)) + 1.0);
  EXPECT_EQ(steps[1], u);
  EXPECT_EQ(steps[2], u + u);
  EXPECT_EQ(steps[3], u + (u + u));
  EXPECT_EQ(steps[4], (u + u) + (u + u));
  // At u = 1 the centre square of the face at z = -1 lies at d4 - 1 = 3,
  // two units outside the opposite face.
  TelescopeSteps(0.0f, steps);
  EXPECT_EQ(steps[4] - 1.0f, 3.0f);
}

// u is the double-precision sine of the float angle plus one, then rounded:
// the float sine would be off by an ulp at many angles.
TEST(TelescopeSteps, SwayIsTheDoublePrecisionSineRoundedOnce) {
  for (int i = -3000; i <= 3000; ++i) {
    const float sway = i * 0.001f;
    float steps[5];
    TelescopeSteps(sway, steps);
    ASSERT_EQ(steps[1], static_cast<float>(std::sin(static_cast<double>(sway)) + 1.0)) << sway;
  }
}
