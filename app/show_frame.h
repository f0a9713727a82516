// One frame of the show as the main loop renders it, shared by the demo and
// the capture tool: slow angles, elapsed milliseconds, frame delta, timeline.
// The caller swaps buffers (or reads the framebuffer) afterwards.
#pragma once

void RenderShowFrame();
