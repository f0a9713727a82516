// Keyboard state by Windows virtual-key code (held, and pressed since the
// loop last looked), and the window's active flag.
#pragma once
#include <cstdint>

constexpr int kVirtualKeyEscape = 27;
constexpr int kVirtualKeyF1 = 112;

extern uint8_t KeyState[256];  // 1 while the key is held
// 1 once a key-down message arrived, until the loop looks at the key and
// clears it: a tap released before any frame looked (between two frames, or
// during F1's reload) is still seen, once.
extern uint8_t KeyPressed[256];
extern uint8_t active;  // 1 while the window is not minimised
