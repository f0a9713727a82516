// The two tileable materials. Stone: rough rock blocks with cracks, lit from
// the upper left. Marble: cream marble with two vein systems. Both repeat
// seamlessly (every noise tiles with the image), and both carry a bright,
// characteristic mineral fleck in the texel that whole meshes are coloured
// with: the first stored pixel, the picture's bottom-left corner.
#include <algorithm>
#include <cmath>

#include "tools/imagegen/noise.h"
#include "tools/imagegen/painters.h"

namespace {

constexpr int kSize = 1024;
constexpr float kTau = 6.28318530718f;

// Paints a fleck of mineral centred on the tiling corner (it wraps onto all
// four corners) and sets the corner texel itself to exactly `corner`.
void AddCornerFleck(Image& image, float radius, Rgb fleck, Rgb corner, uint32_t seed) {
  const int n = image.width;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = std::min(float(x), float(n - x)), dy = std::min(float(n - 1 - y), float(y + 1));
      const float r = std::sqrt(dx * dx + dy * dy * 1.6f);
      const float edge = radius * (0.8f + 0.35f * Fbm(x * 0.08f, y * 0.08f, 0, 3, seed));
      const float a = SmoothStep(edge, edge * 0.6f, r);
      if (a <= 0) continue;
      const float sparkle = 0.85f + 0.15f * HashUnit(x, y, seed + 1);
      image.at(x, y) = Mix(image.at(x, y), fleck * sparkle, a);
    }
  image.at(0, n - 1) = corner;
}

}  // namespace

Image PaintStone() {
  Image image(kSize, kSize);
  constexpr int kCells = 6;  // rock blocks across the tile
  Plane height(kSize, kSize);
  std::vector<Rgb> base(size_t(kSize) * kSize);
  const Rgb rockTones[] = {Hex(0x8A7F72), Hex(0x9A8B74), Hex(0x767C80), Hex(0x857565), Hex(0xA39580)};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = float(x) / kSize, v = float(y) / kSize;
      // Warp the cell lookup a little so that blocks are not polygons.
      const float wx = 0.18f * Fbm(u * 4, v * 4, 4, 3, 11), wy = 0.18f * Fbm(u * 4 + 3, v * 4, 4, 3, 12);
      const WorleyResult w = Worley(u * kCells + wx, v * kCells + wy, kCells, 21);
      const float crack = SmoothStep(0.02f, 0.11f, w.f2 - w.f1);
      const float grain = Fbm(u * 16, v * 16, 16, 6, 31);
      const float bumps = Fbm(u * 5, v * 5, 5, 4, 41);
      height.at(x, y) = crack * (0.55f + 0.25f * bumps - 0.25f * w.f1) + 0.12f * grain;
      const Rgb tone = rockTones[w.id % 5];
      const float speck = HashUnit(x, y, 51);
      Rgb c = tone * (0.82f + 0.2f * grain + 0.12f * bumps);
      if (speck > 0.985f) c = c * 1.35f;  // small glints of mica
      // Dark lichen-like stains in patches.
      const float stain = SmoothStep(0.25f, 0.6f, Fbm(u * 3 + 9, v * 3, 3, 5, 61));
      c = Mix(c, c * Rgb{0.62f, 0.66f, 0.55f}, stain * 0.6f);
      base[size_t(y) * kSize + x] = Mix(Hex(0x1A1512), c, crack);
    }
  // Light from the upper left over the height field (wrapped differences).
  const float lx = -0.5f, ly = -0.6f, lz = 0.62f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = height.Fetch(x + 1, y, Edge::Wrap) - height.Fetch(x - 1, y, Edge::Wrap);
      const float dy = height.Fetch(x, y + 1, Edge::Wrap) - height.Fetch(x, y - 1, Edge::Wrap);
      float nx = -dx * 9, ny = -dy * 9, nz = 1;
      const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= len; ny /= len; nz /= len;
      const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
      const float shade = 0.35f + 0.85f * diffuse;
      image.at(x, y) = base[size_t(y) * kSize + x] * shade;
    }
  ClampImage(image);
  AddCornerFleck(image, 9.0f, Hex(0xFFC76A), Hex(0xFFD27A), 71);
  return image;
}

Image PaintMarble() {
  Image image(kSize, kSize);
  const Rgb cream = Hex(0xF1ECE4), cloud = Hex(0xD9D4CE), vein = Hex(0x4E5666), gold = Hex(0xC9A15A);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = float(x) / kSize, v = float(y) / kSize;
      // Turbulence in tile units, so every term repeats with the image.
      const float t1 = Fbm(u * 3, v * 3, 3, 7, 101, 0.55f);
      const float t2 = Fbm(u * 5 + 2, v * 5, 5, 6, 102, 0.5f);
      // Main veins run diagonally (whole-number frequencies keep them tiling).
      const float phase1 = u * 2 + v * 1 + 0.9f * t1;
      const float s1 = std::fabs(std::sin(kTau * phase1));
      const float main = std::pow(1.0f - s1, 9.0f);
      // Finer crossing veins.
      const float phase2 = u * 1 - v * 3 + 0.7f * t2;
      const float s2 = std::fabs(std::sin(kTau * phase2));
      const float fine = std::pow(1.0f - s2, 22.0f);
      // Soft clouding of the body.
      const float body = 0.5f + 0.5f * Fbm(u * 4, v * 4, 4, 5, 103);
      Rgb c = Mix(cream, cloud, SmoothStep(0.3f, 0.9f, body));
      c = Mix(c, vein, main * 0.85f);
      c = Mix(c, gold, fine * 0.7f);
      // A faint shimmer, as polished stone has.
      c = c * (0.96f + 0.05f * Fbm(u * 32, v * 32, 32, 2, 104));
      image.at(x, y) = c;
    }
  ClampImage(image);
  AddCornerFleck(image, 8.0f, Hex(0xFFD9CF), Hex(0xFFE0D6), 105);
  return image;
}
