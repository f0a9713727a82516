// Keyboard state and the active flag; see key_state.h.
#include "app/key_state.h"

uint8_t KeyState[platform::kReadKeyCount] = {};
uint8_t KeyPressed[platform::kReadKeyCount] = {};
uint8_t active = 1;
