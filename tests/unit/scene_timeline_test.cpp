// The slot advance rule of the scene timeline: strictly past the duration,
// one slot per frame at most, scene time back to 0, never past the end slot.
#include <gtest/gtest.h>

#include <cmath>

#include "show_state/scene_timeline.h"

namespace {

void SetTimeline(int slot, float time) {
  sceneTimeline = {};
  sceneTimeline.sceneSlot = slot;
  sceneTimeline.sceneTime = time;
}

}  // namespace

TEST(SceneTimelineAdvance, StrictlyPastTheDurationOnly) {
  struct Case {
    int slot;
    float time;
    bool advances;
  };
  const Case cases[] = {
      {0, 28.5f, false},                         // equality stays
      {0, std::nextafter(28.5f, 100.0f), true},  // the next float moves on
      {0, std::nextafter(28.5f, 0.0f), false},
      {2, 28.2f, false},  // 28.2 as the float table stores it
      {2, std::nextafter(28.2f, 100.0f), true},
      {14, 32.0f, false},
      {14, 32.0001f, true},
      {3, 0.0f, false},
  };
  for (const Case& c : cases) {
    SetTimeline(c.slot, c.time);
    EXPECT_EQ(AdvanceSceneSlot(), c.advances) << "slot " << c.slot << " time " << c.time;
    if (c.advances) {
      EXPECT_EQ(sceneTimeline.sceneSlot, c.slot + 1);
      EXPECT_EQ(sceneTimeline.sceneTime, 0.0f);
    } else {
      EXPECT_EQ(sceneTimeline.sceneSlot, c.slot);
      EXPECT_EQ(sceneTimeline.sceneTime, c.time);
    }
  }
}

TEST(SceneTimelineAdvance, OneSlotPerFrameHoweverFarPast) {
  // A time past the sum of several durations still moves one slot, and the
  // excess is dropped: the next slot starts at 0.
  SetTimeline(0, 500.0f);
  EXPECT_TRUE(AdvanceSceneSlot());
  EXPECT_EQ(sceneTimeline.sceneSlot, 1);
  EXPECT_EQ(sceneTimeline.sceneTime, 0.0f);
  EXPECT_FALSE(AdvanceSceneSlot());
  EXPECT_EQ(sceneTimeline.sceneSlot, 1);

  SetTimeline(0, INFINITY);
  EXPECT_TRUE(AdvanceSceneSlot());
  EXPECT_EQ(sceneTimeline.sceneSlot, 1);
}

TEST(SceneTimelineAdvance, TheSlotAfterTheLastSceneIsTheEnd) {
  SetTimeline(kEndOfShowSlot - 1, sceneDurations[kEndOfShowSlot - 1] + 1.0f);
  EXPECT_TRUE(AdvanceSceneSlot());
  EXPECT_EQ(sceneTimeline.sceneSlot, kEndOfShowSlot);
  EXPECT_TRUE(ShowHasEnded(sceneTimeline));
  // The end slot's duration is never compared and nothing lies beyond it.
  sceneTimeline.sceneTime = 1.0f;
  EXPECT_FALSE(AdvanceSceneSlot());
  EXPECT_EQ(sceneTimeline.sceneSlot, kEndOfShowSlot);
}

TEST(SceneTimelineAdvance, DurationsAddUpToTheShow) {
  double units = 0.0;
  for (int slot = 0; slot < kShowSceneCount; ++slot) {
    EXPECT_GT(sceneDurations[slot], 25.0f) << slot;
    units += sceneDurations[slot];
  }
  EXPECT_NEAR(units / 2.0, 206.35, 1e-4);  // one unit is half a second
  EXPECT_EQ(sceneDurations[kEndOfShowSlot], 0.001f);
}
