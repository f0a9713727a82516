// The window procedure; see window_procedure.h.
#include "app/window_procedure.h"

#include "app/key_state.h"
#include "app/resize_scene.h"

void HandleWindowMessage(const platform::WindowMessage& message) {
  using platform::WindowMessageType;
  switch (message.type) {
    case WindowMessageType::Activate: active = message.minimised ? 0 : 1; break;
    case WindowMessageType::Close: platform::QueueQuitMessage(); break;
    case WindowMessageType::KeyDown:
    case WindowMessageType::KeyUp:
      // Keys the demo does not read are not recorded.
      if (message.key < platform::kReadKeyCount) {
        const bool down = message.type == WindowMessageType::KeyDown;
        KeyState[message.key] = down ? 1 : 0;
        if (down) KeyPressed[message.key] = 1;
      }
      break;
    case WindowMessageType::Size: ResizeScene(message.width, message.height); break;
    case WindowMessageType::Quit:
    case WindowMessageType::Other: break;
  }
}
