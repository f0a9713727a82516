// The size of the show's picture in pixels. The demo always draws this
// picture (fullscreen scales it onto the screen); the capture tool may render
// it larger, scaling pixel-sized things by renderPixelScale.
#pragma once

namespace platform {

constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

}  // namespace platform
