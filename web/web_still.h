// Still mode: frames of the show exactly as the capture tool draws them at
// 60 frames per second (fixed-step clock, the frames before each run without
// pixels), then the page's title says "still ready". As tessaline-capture
// --at takes several times, so does ?at=T1,T2,...: one run through the show
// draws them all, the page keeps each picture (tessalinePage.stills) and the
// canvas is left showing the last.
#pragma once
#include <string>

// Before the start-up: the fixed-step clock, the music held, the frames to
// draw from the comma-separated times (seconds, increasing). False with a
// reason for a bad list.
bool PrepareStill(const char* timesText, std::string* error);

// After the start-up: fast-forwards and draws the frames, over as many
// animation frames as that takes.
void DrawStill();
