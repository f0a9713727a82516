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
      const float dx = std::min(float(x), float(n - x)),
                  dy = std::min(float(n - 1 - y), float(y + 1));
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
  constexpr int kCells = 7;  // rock blocks across the tile
  Plane height(kSize, kSize);
  std::vector<Rgb> base(size_t(kSize) * kSize);
  const Rgb rockTones[] = {Hex(0x8A7F72), Hex(0x9A8B74), Hex(0x7A7E80),
                           Hex(0x857565), Hex(0xA09078), Hex(0x6F6A66)};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = float(x) / kSize, v = float(y) / kSize;
      // Warp the cell lookup so that blocks are irregular, not polygons.
      const float wx = 0.3f * Fbm(u * 5, v * 5, 5, 4, 11),
                  wy = 0.3f * Fbm(u * 5 + 3, v * 5, 5, 4, 12);
      const WorleyResult w = Worley(u * kCells + wx, v * kCells + wy, kCells, 21);
      const float jag = 0.03f * Fbm(u * 40, v * 40, 40, 3, 13);
      const float crack = SmoothStep(0.015f, 0.075f, w.f2 - w.f1 + jag);
      // Rough faces: broad undulation, sharp ridges and small pits.
      const float broad = Fbm(u * 4, v * 4, 4, 4, 41);
      const float ridges = RidgedFbm(u * 12, v * 12, 12, 5, 31);
      // Pits, only in some patches of each face.
      const float pitPatch = SmoothStep(0.0f, 0.4f, Fbm(u * 8, v * 8, 8, 3, 33));
      const float pits = SmoothStep(0.1f, 0.0f, Worley(u * 48, v * 48, 48, 32).f1) * pitPatch;
      const float edgeRound =
          SmoothStep(0.0f, 0.25f, w.f2 - w.f1);  // faces fall away towards their cracks
      height.at(x, y) =
          crack * (0.35f + 0.25f * broad + 0.3f * ridges + 0.25f * edgeRound) - 0.12f * pits;
      // Colour: a tone per block, mottled, with dark and light mineral grains.
      const Rgb tone = rockTones[w.id % 6];
      const float mottle = Fbm(u * 10, v * 10, 10, 5, 51);
      Rgb c = tone * (0.8f + 0.18f * mottle + 0.15f * ridges);
      const float grain = HashUnit(x, y, 52);
      if (grain > 0.96f) c = c * 1.3f;
      if (grain < 0.05f) c = c * 0.6f;
      // Lichen and water stains in patches.
      const float stain = SmoothStep(0.3f, 0.65f, Fbm(u * 3 + 9, v * 3, 3, 5, 61));
      c = Mix(c, c * Rgb{0.6f, 0.68f, 0.5f}, stain * 0.55f);
      c = c * (1.0f - 0.35f * pits);
      base[size_t(y) * kSize + x] = Mix(Hex(0x16120F), c, crack);
    }
  // Light from the upper left over the height field (wrapped differences).
  const float lx = -0.5f, ly = -0.6f, lz = 0.62f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = height.Fetch(x + 1, y, Edge::Wrap) - height.Fetch(x - 1, y, Edge::Wrap);
      const float dy = height.Fetch(x, y + 1, Edge::Wrap) - height.Fetch(x, y - 1, Edge::Wrap);
      float nx = -dx * 14, ny = -dy * 14, nz = 1;
      const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= len;
      ny /= len;
      nz /= len;
      const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
      const float shade = 0.3f + 0.9f * diffuse;
      image.at(x, y) = base[size_t(y) * kSize + x] * shade;
    }
  ClampImage(image);
  AddCornerFleck(image, 9.0f, Hex(0xFFC76A), Hex(0xFFD27A), 71);
  return image;
}

Image PaintMarble() {
  Image image(kSize, kSize);
  const Rgb cream = Hex(0xF2EEE8), cloud = Hex(0xDCD7D2), vein = Hex(0x46505E),
            halo = Hex(0xA8AAB0);
  const Rgb gold = Hex(0xC49A52);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = float(x) / kSize, v = float(y) / kSize;
      // Turbulence in tile units, so every term repeats with the image.
      const float t1 = Fbm(u * 3, v * 3, 3, 6, 101, 0.55f);
      const float t2 = Fbm(u * 5 + 2, v * 5, 5, 5, 102, 0.5f);
      // Vein width swells and thins along the vein.
      const float swell = 0.5f + 0.5f * Fbm(u * 4 + 7, v * 4, 4, 3, 106);
      // Main veins run diagonally (whole-number frequencies keep them tiling).
      const float s1 = std::fabs(std::sin(kTau * 0.5f * (u * 3 + v * 2 + 1.1f * t1)));
      const float core1 = std::pow(SmoothStep(0.02f + 0.07f * swell, 0.0f, s1), 1.5f);
      const float halo1 = std::pow(SmoothStep(0.55f, 0.0f, s1), 2.0f) * 0.6f;
      // Finer crossing veins, grey and gold.
      const float s2 = std::fabs(std::sin(kTau * 0.5f * (u * 2 - v * 4 + 0.6f * t2)));
      const float core2 = SmoothStep(0.02f, 0.0f, s2) * SmoothStep(0.2f, 0.6f, swell);
      const float s3 = std::fabs(std::sin(kTau * 0.5f * (u * 4 + v * 2 + 0.9f * t2 + 0.3f * t1)));
      const float core3 = SmoothStep(0.012f, 0.0f, s3) * SmoothStep(0.55f, 0.8f, swell);
      // Soft clouding of the body.
      const float body = 0.5f + 0.5f * Fbm(u * 4, v * 4, 4, 5, 103);
      Rgb c = Mix(cream, cloud, SmoothStep(0.35f, 0.85f, body) * 0.8f);
      c = Mix(c, halo, halo1 * (0.4f + 0.6f * swell));
      c = Mix(c, vein, core1 * 0.9f);
      c = Mix(c, Mix(halo, vein, 0.5f), core2 * 0.7f);
      c = Mix(c, gold, core3 * 0.85f);
      // A faint shimmer, as polished stone has.
      c = c * (0.97f + 0.04f * Fbm(u * 32, v * 32, 32, 2, 104));
      image.at(x, y) = c;
    }
  ClampImage(image);
  AddCornerFleck(image, 8.0f, Hex(0xFFD9CF), Hex(0xFFE0D6), 105);
  return image;
}
