// Tests drive the window procedure through the real event queue: these queue
// the SDL events a key press, a minimise or a close would (only SDL's event
// subsystem is needed, no window).
#pragma once

namespace testinput {

// Starts SDL's event queue, read strictly (an empty answer means empty).
bool StartEventQueue();
void QueueKeyEvent(int sdlKeycode, bool down, bool repeat);
void QueueMinimised(bool minimised);
void QueueCloseRequest();

// SDL key codes of the two keys the demo reads.
int KeycodeEscape();
int KeycodeF1();

}  // namespace testinput
