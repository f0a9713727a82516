// The frame clock over the fixed-step counter, tickPhase, and the
// fixed-step source itself.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/clock.h"
#include "show_state/frame_clock.h"

namespace {

// tickPhase keeps the previous frame's whole milliseconds; two frames at 0 ms
// bring that back to 0 whatever ran before.
void ResetTickPhaseHistory() {
  elapsedMs = 0.0f;
  UpdateTickPhase();
  UpdateTickPhase();
}

class FixedStep : public testing::Test {
 protected:
  void TearDown() override { platform::UseRealClock(); }
};

}  // namespace

TEST_F(FixedStep, ReadsZeroUntilTheFirstFrameThenWholeFrames) {
  platform::UseFixedStepClock(60);
  EXPECT_EQ(platform::TickCount(), 0u);
  EXPECT_EQ(platform::PerformanceCounter(), 0);
  const uint32_t expectedMs[] = {16, 33, 50, 66, 83, 100};  // floor(k * 1000 / 60)
  for (int k = 1; k <= 6; ++k) {
    platform::BeginFrame();
    EXPECT_EQ(platform::FixedStepFrame(), k);
    EXPECT_EQ(platform::TickCount(), expectedMs[k - 1]) << "frame " << k;
    EXPECT_EQ(static_cast<double>(platform::PerformanceCounter()) /
                  static_cast<double>(platform::PerformanceFrequency()),
              k / 60.0);
  }
}

TEST_F(FixedStep, FrameClockDeltaIsExactlyOneFrame) {
  // 60000/1001 (NTSC rate) as well as a whole rate: every delta is the float of 1/fps.
  struct Rate {
    int64_t numerator, denominator;
  };
  for (const Rate rate : {Rate{60, 1}, Rate{30, 1}, Rate{60000, 1001}}) {
    platform::UseFixedStepClock(rate.numerator, rate.denominator);
    FrameClock clock;
    ASSERT_TRUE(clock.Start());
    const float expected =
        static_cast<float>(static_cast<double>(rate.denominator) / rate.numerator);
    for (int k = 1; k <= 120; ++k) {
      platform::BeginFrame();
      ASSERT_EQ(clock.Query(), expected)
          << rate.numerator << "/" << rate.denominator << " frame " << k;
    }
  }
}

TEST_F(FixedStep, FirstDeltaCoversOnlyTheTimeSinceStart) {
  platform::UseFixedStepClock(10);
  for (int k = 0; k < 5; ++k) platform::BeginFrame();  // start-up loading took 5 frames
  FrameClock clock;
  clock.Start();
  platform::BeginFrame();
  EXPECT_FLOAT_EQ(clock.Query(), 0.1f);
  // A long pause (messages, F1 re-creation) lands in one delta.
  for (int k = 0; k < 30; ++k) platform::BeginFrame();
  EXPECT_FLOAT_EQ(clock.Query(), 3.0f);
  platform::BeginFrame();
  EXPECT_FLOAT_EQ(clock.Query(), 0.1f);
}

TEST_F(FixedStep, RealClockGoesOnFromTheFastForwardedTime) {
  // The demo's --start: 190 s of frames at 60 fps, then the real clock. The
  // tick count goes on from 190000 ms instead of jumping back to the real
  // time since program start, and a restarted frame clock's next delta is the
  // real time since the switch, not a mix of the two counters.
  platform::UseFixedStepClock(60);
  for (int k = 0; k < 190 * 60; ++k) platform::BeginFrame();
  ASSERT_EQ(platform::TickCount(), 190000u);
  platform::ContinueWithRealClock();
  EXPECT_FALSE(platform::IsFixedStepClock());
  const uint32_t tick = platform::TickCount();
  EXPECT_GE(tick, 190000u);
  EXPECT_LT(tick, 190000u + 1000u);
  FrameClock clock;
  ASSERT_TRUE(clock.Start());
  const float delta = clock.Query();
  EXPECT_GE(delta, 0.0f);
  EXPECT_LT(delta, 1.0f);
}

TEST(TickPhase, MeanOfTheLastTwoReadingsOverTwentyFive) {
  ResetTickPhaseHistory();
  elapsedMs = 1000.0f;  // first frame: elapsedMs / 50
  UpdateTickPhase();
  EXPECT_FLOAT_EQ(tickPhase, 20.0f);
  elapsedMs = 1016.7f;  // (1000 + 1016.7) / 50
  UpdateTickPhase();
  EXPECT_FLOAT_EQ(tickPhase, static_cast<float>((1000.0 + 1016.7f) / 50.0));
  elapsedMs = 1033.9f;  // the previous reading counts truncated: 1016
  UpdateTickPhase();
  EXPECT_FLOAT_EQ(tickPhase, static_cast<float>((1016.0 + 1033.9f) / 50.0));
}

TEST(TickPhase, RisesAboutFortyPerSecondAndNeverResets) {
  ResetTickPhaseHistory();
  float previous = 0.0f;
  for (int ms = 0; ms <= 10000; ms += 16) {
    elapsedMs = static_cast<float>(ms);
    UpdateTickPhase();
    ASSERT_GE(tickPhase, previous);
    previous = tickPhase;
  }
  EXPECT_NEAR(tickPhase, 400.0f, 1.0f);
}

TEST(TickPhase, FarIntoTheRunStaysFinite) {
  // Past 2^32 ms the float reading rounds up to 2^32; the truncated count must
  // wrap rather than overflow.
  ResetTickPhaseHistory();
  elapsedMs = 4294967295.0f;
  UpdateTickPhase();
  EXPECT_FLOAT_EQ(tickPhase, 4294967296.0f / 50.0f);
  elapsedMs = 16.0f;
  UpdateTickPhase();
  EXPECT_FLOAT_EQ(tickPhase, 16.0f / 50.0f);
}
