// The fullscreen present for a software GL renderer: the 800 x 600 picture is
// read back from its framebuffer object, scaled on the CPU and handed to the
// window system through the window's surface (shared memory on X11), so the
// rasteriser never draws the scaled picture, the black bars or a
// desktop-sized swap. The bars are painted only when the window's size
// changes. A GPU's driver keeps the GL present (window.cpp).
#pragma once

struct SDL_Window;

namespace platform {

// Whether the current context renders in software (llvmpipe, softpipe, swrast).
bool IsSoftwareRenderer();

// Shows the picture bound as the read framebuffer in `window`, scaled into
// the largest 4:3 rectangle that fits, centred. False when the window has no
// surface in a format this path writes (the caller presents through GL).
bool PresentThroughSurface(SDL_Window* window, int pictureWidth, int pictureHeight);

// Forgets the surface of a window that is going away.
void ForgetPresentSurface();

}  // namespace platform
