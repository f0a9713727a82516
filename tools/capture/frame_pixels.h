// Pictures in memory and the steps from the framebuffer to a picture: read
// back as RGBA (bottom-up, GL's order), then flipped to top-down RGB at the
// output size, K x K blocks averaged when supersampling; YUV 4:2:0 for the
// encoder, and box-filtered shrinking for thumbnails.
#pragma once
#include <cstdint>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGB, rows top-down, no padding
};

// Reads the whole width x height framebuffer into rgba (resized as needed).
void ReadFramebufferRgba(int width, int height, std::vector<uint8_t>* rgba);

// Turns a bottom-up RGBA frame of renderWidth x renderHeight into top-down
// RGB of (renderWidth / k) x (renderHeight / k), each output pixel the
// rounded mean of a k x k block. rgbOut must hold that many pixels.
void ConvertFrameToRgb(const uint8_t* rgba, int renderWidth, int renderHeight, int k,
                       uint8_t* rgbOut);

// Top-down RGB to planar YUV 4:2:0 (BT.601, limited range, the colours an
// SD H.264 stream is tagged with): a full-size Y plane, then U and V planes
// of half width and height, each chroma sample from its 2 x 2 block's mean.
// Width and height must be even; yuvOut holds width * height * 3 / 2 bytes.
void ConvertRgbToYuv420(const uint8_t* rgb, int width, int height, uint8_t* yuvOut);

// ConvertFrameToRgb then ConvertRgbToYuv420, the same bytes; without
// supersampling (k = 1) in one pass straight from the RGBA rows, with no RGB
// picture between. rgbScratch holds that picture when k > 1.
void ConvertFrameToYuv420(const uint8_t* rgba, int renderWidth, int renderHeight, int k,
                          std::vector<uint8_t>* rgbScratch, uint8_t* yuvOut);

// Area-averaged resize to a smaller (or equal) size.
RgbImage ShrinkImage(const RgbImage& source, int width, int height);
