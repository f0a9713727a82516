// Two scrolling layers: columns of ones and zeros that tile vertically (the
// layer slides down one height per 2.5 s), and a greetings line that tiles
// sideways in a band near the bottom of the view, between two copper bars.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/imagegen/noise.h"
#include "tools/imagegen/painters.h"

namespace {
constexpr int kSize = 1024;
}

Image PaintOneZero() {
  Image image(kSize, kSize);
  constexpr int kPitch = 32;  // cell size in pixels; divides the image, so it tiles
  constexpr int kCells = kSize / kPitch;
  const TextStyle digit{FontFace::MonoBold, 26, 0};
  RandomStream random(404);
  // Brightness per cell: streams whose bright head is the lowest cell (the
  // layer moves down, so the head leads) with a tail fading upwards.
  std::vector<float> level(size_t(kCells) * kCells, 0.0f);
  std::vector<int> head(size_t(kCells) * kCells, 0);
  for (int col = 0; col < kCells; ++col) {
    const int streams = 1 + random.Below(2);
    for (int s = 0; s < streams; ++s) {
      const int headRow = random.Below(kCells);
      const int length = 6 + random.Below(16);
      for (int k = 0; k < length; ++k) {
        const int row = ((headRow - k) % kCells + kCells) % kCells;
        const float b = std::pow(1.0f - float(k) / length, 1.6f);
        float& l = level[size_t(row) * kCells + col];
        l = std::max(l, b);
        if (k == 0) head[size_t(row) * kCells + col] = 1;
      }
    }
  }
  // The two glyphs, drawn once into cell-sized planes and stamped.
  Plane glyphs[2] = {Plane(kPitch, kPitch), Plane(kPitch, kPitch)};
  DrawText(glyphs[0], digit, "0", kPitch * 0.5f, 25.0f, Align::Centre);
  DrawText(glyphs[1], digit, "1", kPitch * 0.5f, 25.0f, Align::Centre);
  Plane dim(kSize, kSize), lit(kSize, kSize), heads(kSize, kSize);
  for (int row = 0; row < kCells; ++row)
    for (int col = 0; col < kCells; ++col) {
      const Plane& glyph = glyphs[random.Below(2)];
      const size_t cell = size_t(row) * kCells + col;
      const float l = level[cell];
      Plane& target = head[cell] ? heads : (l > 0 ? lit : dim);
      const float gain = l > 0 ? l : 0.09f + 0.05f * random.Unit();
      for (int y = 0; y < kPitch; ++y)
        for (int x = 0; x < kPitch; ++x)
          target.at(col * kPitch + x, row * kPitch + y) = glyph.at(x, y) * gain;
    }
  AddTinted(image, dim, Hex(0x1F8F6A));
  Plane glow = lit;
  BlurPlane(glow, 6, Edge::Wrap);
  AddTinted(image, glow, Hex(0x18C060), 0.6f);
  AddTinted(image, lit, Hex(0x50FF90));
  Plane headGlow = heads;
  BlurPlane(headGlow, 9, Edge::Wrap);
  AddTinted(image, headGlow, Hex(0x60FFB0), 1.2f);
  AddTinted(image, heads, Hex(0xE8FFF0));
  ToneMap(image, 0.8f);
  return image;
}

Image PaintCoolScroll() {
  Image image(kSize, kSize);
  constexpr float kBandCentre = 810;  // 87 % down the visible part of the layer
  const std::string line = "GREETINGS TO THE DEMOSCENE \xE2\x80\xA2 ";
  TextStyle style{FontFace::CondensedBold, 100, 3};
  // The pen after the last letter (its tracking included) must land on kSize,
  // so the line joins itself when the layer repeats.
  for (int pass = 0; pass < 8; ++pass)
    style.pixelSize *= (kSize - style.tracking) / MeasureText(style, line);
  const float cap = CapHeight(style);
  const float baseline = kBandCentre + cap * 0.5f;
  // Copper bars above and below the line: thin gradients, brightest at their middle.
  const float barTop = kBandCentre - cap * 0.5f - 22, barBottom = kBandCentre + cap * 0.5f + 22;
  for (int y = 0; y < kSize; ++y) {
    const float d1 = (y + 0.5f - barTop) / 4.0f, d2 = (y + 0.5f - barBottom) / 4.0f;
    const float bar = std::exp(-d1 * d1) + std::exp(-d2 * d2);
    if (bar < 1e-4f) continue;
    for (int x = 0; x < kSize; ++x) {
      const float hue = float(x) / kSize;
      const Rgb c = CosinePalette(hue, {0.5f, 0.45f, 0.5f}, {0.5f, 0.4f, 0.5f}, {1, 1, 1},
                                  {0.0f, 0.15f, 0.3f});
      image.at(x, y) = image.at(x, y) + c * (bar * 0.7f);
    }
  }
  Plane cover(kSize, kSize);
  DrawText(cover, style, line, 0, baseline, Align::Left, Edge::Wrap);
  Plane glow = Dilate(cover, 2.5f);
  BlurPlane(glow, 12, Edge::Wrap);
  AddTinted(image, glow, Hex(0xFF3C78), 0.55f);
  AddGradientCoverage(image, cover, Hex(0xFFFFD0), Hex(0xFF6A2A), baseline - cap, baseline);
  ToneMap(image, 0.8f);
  return image;
}
