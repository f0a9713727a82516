// Window messages through SDL's real event queue into the window procedure:
// virtual-key codes, auto-repeat, keys beyond the table, minimise and
// restore, and a close turned into the quit that ends the loop.
#include <gtest/gtest.h>

#include <cstring>

#include "app/key_state.h"
#include "app/window_procedure.h"
#include "platform/window_events.h"
#include "tests/support/window_event_injection.h"

namespace {

class WindowMessages : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testinput::StartEventQueue());
    DrainQueue();
    std::memset(KeyState, 0, sizeof KeyState);
    active = 1;
  }
  void TearDown() override {
    DrainQueue();
    std::memset(KeyState, 0, sizeof KeyState);
    active = 1;
  }
  static void DrainQueue() {
    platform::WindowMessage message;
    while (platform::PeekWindowMessage(&message)) {
    }
  }
  // Takes exactly one message and hands it to the window procedure.
  static platform::WindowMessage Dispatch() {
    platform::WindowMessage message;
    EXPECT_TRUE(platform::PeekWindowMessage(&message));
    HandleWindowMessage(message);
    return message;
  }
};

}  // namespace

TEST(VirtualKeys, CodesOfTheKeysTheDemoAndViewersUse) {
  EXPECT_EQ(platform::VirtualKeyFromKeycode(testinput::KeycodeEscape()), 27);
  EXPECT_EQ(platform::VirtualKeyFromKeycode(testinput::KeycodeF1()), 112);
  EXPECT_EQ(platform::VirtualKeyFromKeycode(testinput::KeycodeF1() + 11), 123);  // F12
  EXPECT_EQ(platform::VirtualKeyFromKeycode('a'), 'A');
  EXPECT_EQ(platform::VirtualKeyFromKeycode('z'), 'Z');
  EXPECT_EQ(platform::VirtualKeyFromKeycode('0'), '0');
  EXPECT_EQ(platform::VirtualKeyFromKeycode(' '), 32);
  EXPECT_EQ(platform::VirtualKeyFromKeycode('\r'), 13);
  EXPECT_EQ(platform::VirtualKeyFromKeycode(';'), 186);
  // A key code no virtual key stands for.
  EXPECT_EQ(platform::VirtualKeyFromKeycode(0x40000101), -1);
  EXPECT_EQ(platform::VirtualKeyFromKeycode(0), -1);
}

TEST(VirtualKeys, EveryCodeFitsTheKeyTable) {
  // Sweep printable codes and the whole scancode-derived range.
  for (int code = 0; code < 0x200; ++code) {
    const int vk = platform::VirtualKeyFromKeycode(code);
    ASSERT_LT(vk, 256) << code;
    const int scancodeKey = platform::VirtualKeyFromKeycode(code | 0x40000000);
    ASSERT_LT(scancodeKey, 256) << code;
  }
}

TEST_F(WindowMessages, KeyDownAndUpSetAndClearTheirEntry) {
  testinput::QueueKeyEvent(testinput::KeycodeEscape(), true, false);
  EXPECT_EQ(Dispatch().type, platform::WindowMessageType::KeyDown);
  EXPECT_EQ(KeyState[27], 1);
  testinput::QueueKeyEvent(testinput::KeycodeEscape(), false, false);
  EXPECT_EQ(Dispatch().type, platform::WindowMessageType::KeyUp);
  EXPECT_EQ(KeyState[27], 0);
}

TEST_F(WindowMessages, AutoRepeatCountsAsKeyDown) {
  testinput::QueueKeyEvent(testinput::KeycodeF1(), true, false);
  Dispatch();
  EXPECT_EQ(KeyState[112], 1);
  KeyState[112] = 0;  // the loop clears it when it toggles
  testinput::QueueKeyEvent(testinput::KeycodeF1(), true, true);
  const platform::WindowMessage repeat = Dispatch();
  EXPECT_EQ(repeat.type, platform::WindowMessageType::KeyDown);
  EXPECT_EQ(KeyState[112], 1);
}

TEST_F(WindowMessages, KeysWithoutACodeTouchNothing) {
  testinput::QueueKeyEvent(0x40000101, true, false);  // no virtual key
  const platform::WindowMessage message = Dispatch();
  EXPECT_EQ(message.type, platform::WindowMessageType::KeyDown);
  EXPECT_EQ(message.virtualKey, -1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(KeyState[i], 0) << i;

  // Codes outside the table given to the window procedure directly.
  for (int code : {-1, 256, 1000}) {
    platform::WindowMessage down;
    down.type = platform::WindowMessageType::KeyDown;
    down.virtualKey = code;
    HandleWindowMessage(down);
  }
  for (int i = 0; i < 256; ++i) ASSERT_EQ(KeyState[i], 0) << i;
}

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

TEST_F(WindowMessages, CloseQueuesTheQuitMessage) {
  platform::WindowMessage close;
  close.type = platform::WindowMessageType::Close;
  HandleWindowMessage(close);
  platform::WindowMessage next;
  ASSERT_TRUE(platform::PeekWindowMessage(&next));
  EXPECT_EQ(next.type, platform::WindowMessageType::Quit);
  EXPECT_FALSE(platform::PeekWindowMessage(&next));
}

TEST_F(WindowMessages, OneMessagePerPeekInQueueOrder) {
  testinput::QueueKeyEvent('a', true, false);
  testinput::QueueKeyEvent('b', true, false);
  testinput::QueueKeyEvent('a', false, false);
  platform::WindowMessage message;
  ASSERT_TRUE(platform::PeekWindowMessage(&message));
  EXPECT_EQ(message.virtualKey, 'A');
  ASSERT_TRUE(platform::PeekWindowMessage(&message));
  EXPECT_EQ(message.virtualKey, 'B');
  ASSERT_TRUE(platform::PeekWindowMessage(&message));
  EXPECT_EQ(message.type, platform::WindowMessageType::KeyUp);
  EXPECT_FALSE(platform::PeekWindowMessage(&message));
}
