// Drives the show offscreen, one frame at a time on the fixed-step clock,
// with the demo's start-up (app/show_startup.h) in a context at the render
// size, then the shared frame sequence. The show's own end (the end slot) is
// reported to the caller, which closes its files.
#pragma once
#include <cstdint>
#include <string>

#include "tools/capture/show_time.h"

// Creates the context and loads everything; false with a reason on failure.
bool StartShow(const FrameRate& fps, int renderWidth, int renderHeight, std::string* error);

// The same in the offscreen context that is current already (the tests keep
// one context for their whole run).
bool StartShowInCurrentContext(const FrameRate& fps, int renderWidth, int renderHeight,
                               std::string* error);

// Draws the next frame. False when this frame reached the end of the show
// (it is not drawn).
bool DrawNextShowFrame();

// Runs every frame before `frame` (1-based) without pixels, so that the next
// DrawNextShowFrame() draws `frame` exactly as a capture from the start does.
// False if the show ends first. Nothing happens when `frame` is already next.
bool FastForwardShowTo(int64_t frame);

int64_t ShowFrame();  // the frame last drawn (or ended), 1-based; 0 before any
int ShowSlot();       // scene slot of that frame
void StopShow();      // releases the context
