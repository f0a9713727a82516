// Sprites and plain fills: the fountain's soft dot (tinted when drawn), the
// warm glow sprite, and the white of the closing fades.
#include <cmath>

#include "tools/imagegen/painters.h"

namespace {

// A round glow: Gaussian body with a hot core, exactly black at the border.
Image SoftGlow(int size, Rgb core, Rgb body, float sigma, float coreSigma) {
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      const float r2 = dx * dx + dy * dy;
      const float edge = SmoothStep(0.5f, 0.42f, std::sqrt(r2));
      const float b = std::exp(-r2 / (2 * sigma * sigma)) * edge;
      const float k = std::exp(-r2 / (2 * coreSigma * coreSigma));
      image.at(x, y) = body * b + core * k;
    }
  ToneMap(image, 0.85f);
  AlphaFromLight(image);
  return image;
}

}  // namespace

Image PaintDot() { return SoftGlow(256, Hex(0xFFFFFF), Hex(0xFFFFFF), 0.15f, 0.05f); }

Image PaintParticle() { return SoftGlow(256, Hex(0xFFF4E0), Hex(0xFF9C40), 0.16f, 0.045f); }

Image PaintWhite() { return Image(256, 256, {1, 1, 1}); }
