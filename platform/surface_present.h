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

// Reads back the picture bound as the read framebuffer and hands it to a
// thread that shows it in `window`, scaled into the largest 4:3 rectangle
// that fits, centred, while the caller goes on with the next frame (one
// picture in flight at most). False when the window turned out to have no
// surface in a format this path writes (the caller presents through GL);
// that is known from the first picture handed over.
bool PresentThroughSurface(SDL_Window* window, int pictureWidth, int pictureHeight);

// Waits for the picture in flight and forgets the surface of a window that
// is going away. Call it before the window is destroyed or SDL shut down.
void ForgetPresentSurface();

}  // namespace platform
