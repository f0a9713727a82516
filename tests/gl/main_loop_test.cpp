// The main loop on real GL, fed through SDL's real event queue (no window):
// one message per iteration and a frame only when the queue is empty, Escape
// only while the window is not minimised, a close ending the loop with 0.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/demo_main.h"
#include "app/demo_window.h"
#include "app/key_state.h"
#include "platform/clock.h"
#include "platform/music.h"
#include "platform/window_events.h"
#include "show_state/frame_clock.h"
#include "show_state/mesh_lists.h"
#include "show_state/scene_timeline.h"
#include "tests/support/scene_test_support.h"
#include "tests/support/window_event_injection.h"

namespace {

class MainLoop : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testinput::StartEventQueue());
    Drain();
    std::memset(KeyState, 0, sizeof KeyState);
    std::memset(KeyPressed, 0, sizeof KeyPressed);
    active = 1;
    sceneTimeline = {};
    platform::UseFixedStepClock(60);
    frameClock.Start();
  }
  void TearDown() override {
    Drain();
    std::memset(KeyState, 0, sizeof KeyState);
    std::memset(KeyPressed, 0, sizeof KeyPressed);
    active = 1;
    sceneTimeline = {};
    platform::UseRealClock();
  }
  static void Drain() {
    platform::WindowMessage message;
    while (platform::PollWindowMessage(&message)) {
    }
  }
  // Runs one iteration; true while the loop goes on.
  bool Iterate() { return RunMainLoopIteration(&exitCode); }
  static int64_t FramesDrawn() { return platform::FixedStepFrame(); }

  int exitCode = -1;
};

// A second of 44100 Hz 16-bit stereo silence as a WAV file, which the music
// stream opens like the MP3.
void WriteSilentWav(const std::string& path) {
  const uint32_t dataBytes = 44100 * 4;
  std::ofstream out(path, std::ios::binary);
  const auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  put32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);  // PCM
  put16(2);
  put32(44100);
  put32(44100 * 4);
  put16(4);
  put16(16);
  out.write("data", 4);
  put32(dataBytes);
  const std::string silence(dataBytes, '\0');
  out.write(silence.data(), dataBytes);
}

}  // namespace

// The music is opened before the window and its loading and starts with the
// first frame drawn: the start-up loading (into a fresh context, as a window
// creation runs it) leaves it silent, the first idle iteration starts it.
TEST_F(MainLoop, TheMusicStartsWithTheFirstFrameNotDuringTheLoading) {
  scenetest::ScratchShowDirectory directory("music_start");
  WriteSilentWav(directory.Path("data/music.wav").string());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(platform::InitAudio());
  ASSERT_TRUE(platform::OpenMusicStream(directory.Path("data/music.wav").c_str()));
  EXPECT_FALSE(platform::MusicStarted());

  scenetest::FreshContextWithResources();
  EXPECT_FALSE(platform::MusicStarted()) << "the loading started the music";
  EXPECT_FALSE(Mix_PlayingMusic());

  // Messages (the audio device's arrival) are handled without a frame, and
  // without the music.
  while (FramesDrawn() == 0) {
    ASSERT_TRUE(Iterate());
    if (FramesDrawn() == 0) {
      ASSERT_FALSE(platform::MusicStarted());
    }
  }
  EXPECT_TRUE(platform::MusicStarted());
  EXPECT_TRUE(Mix_PlayingMusic());
  platform::CloseAudio();
}

TEST_F(MainLoop, OneMessagePerIterationAndFramesOnlyOnAnEmptyQueue) {
  // Messages the window procedure records without the loop acting on them:
  // each iteration must have handled exactly the next one.
  testinput::QueueMinimised(true);
  testinput::QueueMinimised(false);
  testinput::QueueMinimised(true);
  const uint8_t activeAfter[] = {0, 1, 0};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Iterate());
    EXPECT_EQ(FramesDrawn(), 0) << "a frame was drawn with messages waiting";
    EXPECT_EQ(active, activeAfter[i]) << "after message " << i;
  }
  ASSERT_TRUE(Iterate());
  EXPECT_EQ(FramesDrawn(), 1);
  ASSERT_TRUE(Iterate());
  EXPECT_EQ(FramesDrawn(), 2);
  // The frames ran the show: two 1/60 s steps, each added twice.
  EXPECT_FLOAT_EQ(sceneTimeline.sceneTime, 4.0f / 60.0f);
}

TEST_F(MainLoop, EscapeWhileMinimisedWaitsForTheRestore) {
  testinput::QueueMinimised(true);
  testinput::QueueKeyEvent(testinput::KeycodeEscape(), true, false);
  ASSERT_TRUE(Iterate());
  ASSERT_TRUE(Iterate());
  EXPECT_EQ(active, 0);
  EXPECT_EQ(KeyState[platform::Key::Escape], 1);
  // Frames go on while minimised; Escape is not acted on.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Iterate());
  EXPECT_EQ(FramesDrawn(), 3);

  meshList1 = glGenLists(1);
  glNewList(meshList1, GL_COMPILE);
  glEndList();
  testinput::QueueMinimised(false);
  ASSERT_TRUE(Iterate());  // the restore message
  EXPECT_EQ(active, 1);
  EXPECT_FALSE(Iterate());  // the next idle iteration quits, drawing nothing
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(FramesDrawn(), 3);
  EXPECT_FALSE(glIsList(meshList1));  // mesh lists deleted on the way out
  meshList1 = 0;
}

TEST_F(MainLoop, AnEscapeTapReleasedBeforeAnyFrameStillEndsTheLoopOnce) {
  // Down and up arrive together (a tap between two frames, or during a
  // reload): the key is no longer held when the frame looks.
  testinput::QueueKeyEvent(testinput::KeycodeEscape(), true, false);
  testinput::QueueKeyEvent(testinput::KeycodeEscape(), false, false);
  ASSERT_TRUE(Iterate());
  ASSERT_TRUE(Iterate());
  EXPECT_EQ(KeyState[platform::Key::Escape], 0);
  EXPECT_FALSE(Iterate());
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(FramesDrawn(), 0);
}

TEST_F(MainLoop, AnEscapeTapWhileMinimisedIsLookedAtAndDropped) {
  testinput::QueueMinimised(true);
  testinput::QueueKeyEvent(testinput::KeycodeEscape(), true, false);
  testinput::QueueKeyEvent(testinput::KeycodeEscape(), false, false);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Iterate());
  ASSERT_TRUE(Iterate());  // the frame looks at the tap, minimised
  testinput::QueueMinimised(false);
  ASSERT_TRUE(Iterate());
  ASSERT_TRUE(Iterate()) << "a tap from before the restore ended the show";
  EXPECT_EQ(FramesDrawn(), 2);
}

TEST_F(MainLoop, CloseBecomesAQuitThatEndsTheLoopWithZero) {
  testinput::QueueCloseRequest();
  ASSERT_TRUE(Iterate());   // the close: posts the quit
  EXPECT_FALSE(Iterate());  // the quit
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(FramesDrawn(), 0);
  EXPECT_FALSE(demoWindow.window);
}
