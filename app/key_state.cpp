// Keyboard state and the active flag; see key_state.h.
#include "app/key_state.h"

uint8_t KeyState[256] = {};
uint8_t KeyPressed[256] = {};
uint8_t active = 1;
