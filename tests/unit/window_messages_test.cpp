// Window messages through SDL's real event queue into the window procedure:
// the keys the demo reads, auto-repeat, keys it does not read, minimise and
// restore, and a close turned into the quit that ends the loop.
#include <gtest/gtest.h>

#include <cstring>

#include "app/key_state.h"
#include "app/window_procedure.h"
#include "platform/window_events.h"
#include "tests/support/window_event_injection.h"

namespace {

// Each test starts and ends with an empty queue, every key entry cleared and active at 1, so an
// event or key left over from one test cannot reach the next.
class WindowMessages : public testing::Test {
 protected:
  void SetUp() override {
    // ASSERT here makes the test stop as soon as the queue cannot start, rather than fail on every
    // poll that follows.
    ASSERT_TRUE(testinput::StartEventQueue());
    // Emptied so that the only events polled are the ones the test queues itself.
    DrainQueue();
    std::memset(KeyState, 0, sizeof KeyState);
    std::memset(KeyPressed, 0, sizeof KeyPressed);
    // Set back to 1 because the minimise test changes it through the window procedure.
    active = 1;
  }
  void TearDown() override {
    DrainQueue();
    std::memset(KeyState, 0, sizeof KeyState);
    std::memset(KeyPressed, 0, sizeof KeyPressed);
    active = 1;
  }
  // Polls until the queue reports empty and throws each message away without calling the window
  // procedure, so draining changes no key state.
  static void DrainQueue() {
    platform::WindowMessage message;
    while (platform::PollWindowMessage(&message)) {
    }
  }
  // Takes exactly one message and hands it to the window procedure.
  static platform::WindowMessage Dispatch() {
    platform::WindowMessage message;
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
    // that returns void.
    EXPECT_TRUE(platform::PollWindowMessage(&message));
    HandleWindowMessage(message);
    return message;
  }
};

}  // namespace

// KeyFromKeycode turns just these two keycodes into keys; every other code tried here must give
// Key::Unread.
TEST(Keys, OnlyEscapeAndF1AreRead) {
  using platform::Key;
  EXPECT_EQ(platform::KeyFromKeycode(testinput::KeycodeEscape()), Key::Escape);
  EXPECT_EQ(platform::KeyFromKeycode(testinput::KeycodeF1()), Key::F1);
  // Sweep printable codes and the whole scancode-derived range: F2 .. F12,
  // letters, digits, space, Return and the rest name no key the demo reads.
  for (int code = 0; code < 0x200; ++code) {
    // Each code in 0..0x1FF is tried as it is and with bit 0x40000000 set.
    for (const int keycode : {code, code | 0x40000000}) {
      // Escape and F1 are skipped by value wherever they fall, so the sweep does not rely on their
      // numbers.
      if (keycode == testinput::KeycodeEscape() || keycode == testinput::KeycodeF1()) continue;
      ASSERT_EQ(platform::KeyFromKeycode(keycode), Key::Unread) << keycode;
    }
  }
}

// A press sets the Escape entry to 1 and a release sets it back to 0. Each Dispatch takes one
// event, so events are queued and handled one at a time.
TEST_F(WindowMessages, KeyDownAndUpSetAndClearTheirEntry) {
  // The arguments are keycode, pressed and repeat; the auto-repeat test sets the last one.
  testinput::QueueKeyEvent(testinput::KeycodeEscape(), true, false);
  EXPECT_EQ(Dispatch().type, platform::WindowMessageType::KeyDown);
  EXPECT_EQ(KeyState[platform::Key::Escape], 1);
  testinput::QueueKeyEvent(testinput::KeycodeEscape(), false, false);
  EXPECT_EQ(Dispatch().type, platform::WindowMessageType::KeyUp);
  EXPECT_EQ(KeyState[platform::Key::Escape], 0);
}

TEST_F(WindowMessages, AutoRepeatCountsAsKeyDown) {
  testinput::QueueKeyEvent(testinput::KeycodeF1(), true, false);
  Dispatch();
  EXPECT_EQ(KeyState[platform::Key::F1], 1);
  KeyState[platform::Key::F1] = 0;  // the loop clears it when it toggles
  // The entry was zeroed just above, so only this repeated press can set it back to 1.
  testinput::QueueKeyEvent(testinput::KeycodeF1(), true, true);
  const platform::WindowMessage repeat = Dispatch();
  EXPECT_EQ(repeat.type, platform::WindowMessageType::KeyDown);
  EXPECT_EQ(KeyState[platform::Key::F1], 1);
}

// Keys the demo does not read still arrive as KeyDown messages, but with key Unread, and no
// KeyState or KeyPressed entry changes.
TEST_F(WindowMessages, KeysTheDemoDoesNotReadTouchNothing) {
  // Three codes outside the two read keys: one with the 0x40000000 bit, a printable letter, and
  // the code next to F1's.
  for (const int keycode : {0x40000101, int{'a'}, testinput::KeycodeF1() + 1}) {
    testinput::QueueKeyEvent(keycode, true, false);
    const platform::WindowMessage message = Dispatch();
    EXPECT_EQ(message.type, platform::WindowMessageType::KeyDown);
    EXPECT_EQ(message.key, platform::Key::Unread) << keycode;
  }
  // Only the kReadKeyCount entries that the read keys index are checked.
  for (int i = 0; i < platform::kReadKeyCount; ++i) ASSERT_EQ(KeyState[i], 0) << i;
  for (int i = 0; i < platform::kReadKeyCount; ++i) ASSERT_EQ(KeyPressed[i], 0) << i;

  // Values beyond the table given to the window procedure directly.
  for (const int value : {int{platform::Key::Unread}, 200, 255}) {
    platform::WindowMessage down;
    down.type = platform::WindowMessageType::KeyDown;
    down.key = static_cast<platform::Key>(value);
    HandleWindowMessage(down);
  }
  for (int i = 0; i < platform::kReadKeyCount; ++i) ASSERT_EQ(KeyState[i], 0) << i;
  for (int i = 0; i < platform::kReadKeyCount; ++i) ASSERT_EQ(KeyPressed[i], 0) << i;
}

// Minimising arrives as an Activate message with minimised set and sets active to 0; the restore
// message sets it back to 1.
TEST_F(WindowMessages, MinimiseAndRestoreDriveActive) {
  testinput::QueueMinimised(true);
  const platform::WindowMessage minimised = Dispatch();
  EXPECT_EQ(minimised.type, platform::WindowMessageType::Activate);
  EXPECT_TRUE(minimised.minimised);
  EXPECT_EQ(active, 0);
  testinput::QueueMinimised(false);
  Dispatch();
  EXPECT_EQ(active, 1);
}

// The window procedure answers Close by posting exactly one Quit to the same queue, and the next
// poll returns it.
TEST_F(WindowMessages, CloseQueuesTheQuitMessage) {
  platform::WindowMessage close;
  close.type = platform::WindowMessageType::Close;
  HandleWindowMessage(close);
  platform::WindowMessage next;
  ASSERT_TRUE(platform::PollWindowMessage(&next));
  EXPECT_EQ(next.type, platform::WindowMessageType::Quit);
  EXPECT_FALSE(platform::PollWindowMessage(&next));
}

// Messages come out first in, first out, one per PollWindowMessage call, and a poll on the empty
// queue returns false.
TEST_F(WindowMessages, OneMessagePerPollInQueueOrder) {
  testinput::QueueKeyEvent(testinput::KeycodeEscape(), true, false);
  testinput::QueueKeyEvent(testinput::KeycodeF1(), true, false);
  testinput::QueueKeyEvent(testinput::KeycodeEscape(), false, false);
  platform::WindowMessage message;
  ASSERT_TRUE(platform::PollWindowMessage(&message));
  EXPECT_EQ(message.key, platform::Key::Escape);
  ASSERT_TRUE(platform::PollWindowMessage(&message));
  EXPECT_EQ(message.key, platform::Key::F1);
  ASSERT_TRUE(platform::PollWindowMessage(&message));
  EXPECT_EQ(message.type, platform::WindowMessageType::KeyUp);
  EXPECT_EQ(message.key, platform::Key::Escape);
  EXPECT_FALSE(platform::PollWindowMessage(&message));
}
