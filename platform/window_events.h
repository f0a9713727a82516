// The window's events, one at a time, as the demo's window procedure wants
// them: the keys it reads, minimise and restore as an activation with a
// minimised flag, a close request, client size changes, and the quit message
// that ends the loop.
#pragma once
#include <cstdint>

namespace platform {

// The keys the demo reads; every other key is Key::Unread. Unscoped so that a
// key indexes the key tables directly; always written Key::Escape.
enum Key : uint8_t {
  Escape,
  F1,
  Unread,
};
constexpr int kReadKeyCount = Key::Unread;

enum class WindowMessageType {
  Other,    // anything the demo does not handle
  Quit,     // ends the main loop (posted after a close, or on SIGINT/SIGTERM)
  Close,    // the viewer asked to close the window
  KeyDown,  // also sent for each auto-repeat
  KeyUp,
  Size,      // the client area the demo sees has a new size
  Activate,  // focus or minimised state changed
};

struct WindowMessage {
  WindowMessageType type = WindowMessageType::Other;
  Key key = Key::Unread;  // KeyDown/KeyUp
  int width = 0;          // Size
  int height = 0;
  bool minimised = false;  // Activate
};

// Takes one event off the queue without waiting. False when the queue is empty.
bool PollWindowMessage(WindowMessage* message);

// Queues a Quit message.
void QueueQuitMessage();

// The key an SDL key code stands for.
Key KeyFromKeycode(int sdlKeycode);

// Makes an empty answer of PollWindowMessage mean an empty queue (set before
// the window system starts).
void UseStrictEventQueue();

}  // namespace platform
