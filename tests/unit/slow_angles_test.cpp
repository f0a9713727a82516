// The two slow angles: stepped by the scene time itself, wrapped once.
#include <gtest/gtest.h>

#include "show_state/scene_timeline.h"
#include "show_state/slow_angles.h"

namespace {

void Reset(float spin, float sway, float sceneTime) {
  spinAngle = spin;
  swayAngle = sway;
  sceneTimeline = {};
  sceneTimeline.sceneTime = sceneTime;
}

}  // namespace

TEST(SlowAngles, StepIsTheSceneTimeOverTheirDivisors) {
  Reset(0.0f, 0.0f, 18.0f);
  UpdateSlowAngles();
  EXPECT_EQ(spinAngle, 18.0f / 180.0f);
  EXPECT_EQ(swayAngle, 18.0f / 950.0f);
  UpdateSlowAngles();  // the same scene time steps the same again
  EXPECT_EQ(spinAngle, 18.0f / 180.0f + 18.0f / 180.0f);

  Reset(10.0f, 0.5f, 0.0f);  // scene time 0 (first frame, slot change): standing still
  UpdateSlowAngles();
  EXPECT_EQ(spinAngle, 10.0f);
  EXPECT_EQ(swayAngle, 0.5f);
}

TEST(SlowAngles, WrapOnceAtTheirBounds) {
  struct Case {
    float spin, sway, sceneTime, spinAfter, swayAfter;
  };
  const Case cases[] = {
      // Reaching exactly 360 wraps to 0; just below stays.
      {359.5f, 0.0f, 90.0f, 0.0f, 90.0f / 950.0f},
      {359.0f, 0.0f, 18.0f, 359.1f, 18.0f / 950.0f},
      // Sway wraps by 2 pi once it reaches pi, into [-pi, pi).
      {0.0f, 3.14f, 9.5f, 9.5f / 180.0f, 3.14f + 0.01f - 6.2831855f},
      {0.0f, 3.1415927f, 0.0f, 0.0f, 3.1415927f - 6.2831855f},
      {0.0f, 3.1f, 9.5f, 9.5f / 180.0f, 3.11f},
  };
  for (const Case& c : cases) {
    Reset(c.spin, c.sway, c.sceneTime);
    UpdateSlowAngles();
    EXPECT_FLOAT_EQ(spinAngle, c.spinAfter) << c.spin;
    EXPECT_FLOAT_EQ(swayAngle, c.swayAfter) << c.sway;
    EXPECT_LT(spinAngle, 360.0f);
    EXPECT_LT(swayAngle, 3.1415927f);
  }
}

TEST(SlowAngles, OnlyOneWrapPerFrameEvenForHugeSteps) {
  // A scene time of 100000 units gives a step of 555.6 degrees: one wrap
  // leaves the angle above 360 until the next frame, as the simple rule says.
  Reset(0.0f, 0.0f, 100000.0f);
  UpdateSlowAngles();
  EXPECT_FLOAT_EQ(spinAngle, 100000.0f / 180.0f - 360.0f);
  EXPECT_FLOAT_EQ(swayAngle, 100000.0f / 950.0f - 6.2831855f);
}
