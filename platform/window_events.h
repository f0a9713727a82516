// The window's events, one at a time, as the demo's window procedure wants
// them: keys as Windows virtual-key codes, minimise and restore as an
// activation with a minimised flag, a close request, client size changes,
// and the quit message that ends the loop.
#pragma once

namespace platform {

enum class WindowMessageType {
  Other,     // anything the demo does not handle
  Quit,      // ends the main loop (posted after a close, or on SIGINT/SIGTERM)
  Close,     // the viewer asked to close the window
  KeyDown,   // also sent for each auto-repeat
  KeyUp,
  Size,      // the client area the demo sees has a new size
  Activate,  // focus or minimised state changed
};

struct WindowMessage {
  WindowMessageType type = WindowMessageType::Other;
  int virtualKey = -1;     // KeyDown/KeyUp: Windows virtual-key code, -1 if the key has none
  int width = 0;           // Size
  int height = 0;
  bool minimised = false;  // Activate
};

// Takes one event off the queue without waiting. False when the queue is empty.
bool PeekWindowMessage(WindowMessage* message);

// Queues a Quit message.
void PostQuitMessage();

// The Windows virtual-key code of an SDL key code, or -1 when there is none.
int VirtualKeyFromKeycode(int sdlKeycode);

// Makes an empty answer of PeekWindowMessage mean an empty queue (set before
// the window system starts).
void UseStrictEventQueue();

}  // namespace platform
