// How many framebuffer pixels one pixel of the 800 x 600 picture covers.
// 1 in the demo; the capture tool sets it when it renders at another size, so
// that what is sized in pixels (line widths) keeps its look.
#pragma once

extern float renderPixelScale;
