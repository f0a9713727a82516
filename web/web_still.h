// Still mode: one frame of the show, exactly as the capture tool draws it at
// 60 frames per second (fixed-step clock, the frames before it run without
// pixels), then the page's title says "still ready".
#pragma once
#include <string>

// Before the start-up: the fixed-step clock, the music held, the frame to
// draw from the time text T (seconds). False with a reason for a bad T.
bool PrepareStill(const char* timeText, std::string* error);

// After the start-up: fast-forwards and draws the frame, over as many
// animation frames as that takes.
void DrawStill();
