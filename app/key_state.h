// Keyboard state by Windows virtual-key code, and the window's active flag.
#pragma once
#include <cstdint>

constexpr int kVirtualKeyEscape = 27;
constexpr int kVirtualKeyF1 = 112;

extern uint8_t KeyState[256];
extern uint8_t active;  // 1 while the window is not minimised
