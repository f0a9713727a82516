// The frame read back for the GL tests: single pixels, rows and whole frames
// as RGB, counted and compared. Coordinates count from the bottom-left, as GL
// does, and frames come bottom row first.
#pragma once
#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/picture_size.h"

namespace gltest {

// The GL tests' frame: the offscreen context's size.
constexpr int kWidth = platform::kPictureWidth;
constexpr int kHeight = platform::kPictureHeight;

// The RGB of a width x height block of the frame, rows tightly packed.
inline std::vector<uint8_t> ReadRgb(int x, int y, int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  GLint alignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  return rgb;
}

inline std::vector<uint8_t> ReadFrame() { return ReadRgb(0, 0, kWidth, kHeight); }

inline std::array<int, 3> PixelAt(int x, int y) {
  const std::vector<uint8_t> rgb = ReadRgb(x, y, 1, 1);
  return {rgb[0], rgb[1], rgb[2]};
}

inline bool IsBlack(const std::vector<uint8_t>& frame, int x, int y) {
  const uint8_t* p = &frame[(static_cast<size_t>(y) * kWidth + x) * 3];
  return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

// Pixels with any channel above 0.
inline int CountLitPixels(const std::vector<uint8_t>& rgb) {
  int lit = 0;
  for (size_t i = 0; i < rgb.size(); i += 3) lit += (rgb[i] | rgb[i + 1] | rgb[i + 2]) != 0;
  return lit;
}

struct FrameDifference {
  int differingPixels = 0;   // any channel differs
  int largeDifferences = 0;  // some channel differs by more than 2
};

inline FrameDifference CompareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  FrameDifference result;
  for (size_t i = 0; i < a.size(); i += 3) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c]));
      if (d > worst) worst = d;
    }
    result.differingPixels += worst > 0;
    result.largeDifferences += worst > 2;
  }
  return result;
}

}  // namespace gltest
