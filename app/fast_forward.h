// Fast-forward: a frame of the show that does all of its work (clocks,
// timeline, every effect's running state, the random draws, every GL call in
// the same order) but leaves no pixels, so a capture or the demo can reach
// any frame without paying for rasterising the frames before it.
//
// How: the frame runs inside an empty scissor box. The scissor test cuts
// every clear and every primitive before rasterisation and changes nothing
// else; the show neither uses nor reads the scissor state, and what it does
// read back from GL (the modelview matrix, whether culling is on) is set by
// its own calls, which all still run. The framebuffer's contents do not
// carry over either: each frame starts with a full clear. The scissor test
// and box are put back as they were after the frame.
#pragma once

// RenderShowFrame() without pixels; false when the show ended, as there.
[[nodiscard]] bool RenderShowFrameWithoutPixels();
