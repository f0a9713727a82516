// The slot schedule the capture works out in advance, checked for its shape
// and against the real timeline drawing the real show offscreen.
#include <gtest/gtest.h>

#include "platform/random.h"
#include "show_state/scene_timeline.h"
#include "tools/capture/show_runner.h"
#include "tools/capture/show_schedule.h"

namespace {

FrameRate Rate(int64_t numerator, int64_t denominator = 1) {
  FrameRate r;
  r.numerator = numerator;
  r.denominator = denominator;
  return r;
}

TEST(CaptureSchedule, SlotsFollowEachOtherAndLastAsLongAsTheirDurations) {
  for (const FrameRate fps : {Rate(60), Rate(60000, 1001), Rate(24), Rate(1), Rate(1000)}) {
    const ShowSchedule schedule = PredictShowSchedule(fps);
    const double fpsValue = fps.FramesPerSecond();
    EXPECT_EQ(schedule.slots[0].first, 1);
    for (int slot = 0; slot < kShowSceneCount; ++slot) {
      const SlotFrames& s = schedule.slots[slot];
      if (slot > 0) {
        EXPECT_EQ(s.first, schedule.slots[slot - 1].last + 1) << slot;
      }
      // A slot lasts its duration in half seconds, give or take a frame and the
      // float drift of adding small deltas thousands of times.
      const double expected = sceneDurations[slot] / 2.0 * fpsValue;
      const double frames = static_cast<double>(s.last - s.first + 1);
      EXPECT_NEAR(frames, expected, 1.0 + expected * 5e-4) << "slot " << slot << " at " << fpsValue;
    }
    EXPECT_EQ(schedule.lastDrawnFrame, schedule.slots[kShowSceneCount - 1].last);
  }
}

TEST(CaptureSchedule, FirstSlotEndsWhereTheTimelineAdvances) {
  // At 60 fps the scene time passes 28.5 units in the frame where 2 n / 60 > 28.5:
  // n = 856 is the first frame of slot 1 (float rounding could move it by one).
  const ShowSchedule schedule = PredictShowSchedule(Rate(60));
  EXPECT_NEAR(static_cast<double>(schedule.slots[1].first), 856.0, 1.0);
  // At 4 fps each frame adds exactly 0.5 units: 57 frames reach 28.5, which is
  // not more than 28.5, so slot 1 starts at frame 58.
  EXPECT_EQ(PredictShowSchedule(Rate(4)).slots[1].first, 58);
}

TEST(CaptureSchedule, MatchesTheFramesTheShowReallyDraws) {
  // The whole show at a low, odd rate and a small size: every frame's slot
  // as predicted, and the end of the show in the frame after the last one.
  const FrameRate fps = Rate(7);
  const ShowSchedule schedule = PredictShowSchedule(fps);
  sceneTimeline = {};
  platform::ResetRand();
  std::string error;
  ASSERT_TRUE(StartShowInCurrentContext(fps, 160, 120, &error)) << error;
  for (int64_t frame = 1; frame <= schedule.lastDrawnFrame; ++frame) {
    ASSERT_TRUE(DrawNextShowFrame()) << "the show ended early, at frame " << frame;
    const SlotFrames& s = schedule.slots[ShowSlot()];
    ASSERT_TRUE(frame >= s.first && frame <= s.last)
        << "frame " << frame << " drew slot " << ShowSlot();
    ASSERT_EQ(ShowFrame(), frame);
  }
  EXPECT_FALSE(DrawNextShowFrame()) << "the show went on past the predicted end";
  EXPECT_FALSE(DrawNextShowFrame()) << "a finished show draws nothing more";
  sceneTimeline = {};
}

}  // namespace
