// The demo's entry sequence and its message-and-frame loop.
#pragma once
#include <cstdint>

// Exit codes of the demo.
constexpr int kExitNormal = 0;   // end of the show, Escape, window closed, windowed mode declined
constexpr int kExitFailure = 1;  // no audio, no music file, no window

// Start-up (audio, music stream, window, frame clock), the loop, teardown.
// Returns the process exit code. With a startFrame above 1 the frames before
// it run without pixels on a 60 fps fixed-step clock (nothing is shown, the
// music waits), then the show goes on from there on the real clock with the
// music at the same time.
int RunDemo(int64_t startFrame = 0);

// One iteration of the loop: one message if any is waiting, else Escape or a
// frame; then F1. Returns false when the loop is over (the window already
// taken down); *exitCode is then set.
bool RunMainLoopIteration(int* exitCode);
