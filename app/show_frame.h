// One frame of the show as the main loop renders it, shared by the demo and
// the capture tool: the frame clocks, then the timeline frame. The caller
// swaps buffers (or reads the framebuffer) afterwards.
#pragma once

// False when this frame reached the end of the show: nothing was drawn, and
// the caller ends (the demo with exit code 0).
[[nodiscard]] bool RenderShowFrame();
