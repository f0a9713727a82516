// What the demo does with each window message: key state, the active flag,
// a close turned into a quit, and size changes into ResizeScene.
#pragma once
#include "platform/window_events.h"

void HandleWindowMessage(const platform::WindowMessage& message);
