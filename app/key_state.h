// Keyboard state of the keys the demo reads, indexed by platform::Key (held,
// and pressed since the loop last looked), and the window's active flag.
#pragma once
#include <cstdint>

#include "platform/window_events.h"

extern uint8_t KeyState[platform::kReadKeyCount];  // 1 while the key is held
// 1 once a key-down message arrived, until the loop looks at the key and
// clears it: a tap released before any frame looked (between two frames, or
// during F1's reload) is still seen, once.
extern uint8_t KeyPressed[platform::kReadKeyCount];
extern uint8_t active;  // 1 while the window is not minimised
