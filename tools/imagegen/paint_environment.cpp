// Environments seen through sphere maps and additive faces: the glowing
// colourful surroundings, the colour-swirl gradients (tileable), soft clouds.
#include <algorithm>
#include <cmath>

#include "tools/imagegen/noise.h"
#include "tools/imagegen/painters.h"

namespace {
constexpr float kTau = 6.28318530718f;
}

Image PaintGlowEnvironment() {
  constexpr int kSize = 1024;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
      // Sky above, a hot horizon band through the middle, deep water below.
      const float h = v - 0.52f;
      Rgb c = h < 0 ? Mix(Hex(0x3A1C6E), Hex(0x0A0620), Clamp01(-h * 2.4f))
                    : Mix(Hex(0x1A3A5A), Hex(0x020A14), Clamp01(h * 2.4f));
      c = c + Hex(0xFF4FA0) * (std::exp(-h * h * 90.0f) * 0.65f) +
          Hex(0xFFB040) * (std::exp(-h * h * 900.0f) * 0.8f);
      // Coloured nebula, warped.
      const float wx = Fbm(u * 3, v * 3, 0, 4, 201), wy = Fbm(u * 3 + 5, v * 3, 0, 4, 202);
      const float n = Fbm(u * 2.5f + wx * 0.8f, v * 2.5f + wy * 0.8f, 0, 6, 203);
      const Rgb neb = CosinePalette(n * 0.8f + u * 0.3f, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f},
                                    {1.0f, 1.0f, 1.0f}, {0.0f, 0.33f, 0.67f});
      c = c + neb * (SmoothStep(-0.1f, 0.6f, n) * 0.45f);
      // A glowing frame near the square's edges: the lattice cubes show it
      // as lit edges, while a sphere map hardly reaches it.
      const float d = std::min(std::min(u, 1 - u), std::min(v, 1 - v)) * kSize;
      c = c + Hex(0x7FE8FF) * (std::exp(-d * d / 18.0f) * 0.9f + std::exp(-d / 40.0f) * 0.25f);
      image.at(x, y) = c;
    }
  // Scattered lamps with halos and cross flares.
  RandomStream random(207);
  for (int i = 0; i < 26; ++i) {
    const float cx = random.Range(40, kSize - 40), cy = random.Range(60, kSize - 60);
    const float size = random.Range(2.0f, 7.0f);
    const Rgb colour = CosinePalette(random.Unit(), {0.7f, 0.6f, 0.7f}, {0.3f, 0.4f, 0.3f},
                                     {1, 1, 1}, {0.0f, 0.33f, 0.67f});
    const int reach = int(size * 14);
    for (int y = std::max(0, int(cy) - reach); y < std::min(kSize, int(cy) + reach); ++y)
      for (int x = std::max(0, int(cx) - reach); x < std::min(kSize, int(cx) + reach); ++x) {
        const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
        const float r2 = (dx * dx + dy * dy) / (size * size);
        const float flare =
            std::exp(-std::fabs(dy) / (size * 0.25f)) * std::exp(-std::fabs(dx) / (size * 6)) +
            std::exp(-std::fabs(dx) / (size * 0.25f)) * std::exp(-std::fabs(dy) / (size * 6));
        const float v =
            std::exp(-r2) * 1.4f + std::exp(-std::sqrt(r2) * 0.45f) * 0.25f + flare * 0.3f;
        image.at(x, y) = image.at(x, y) + colour * v;
      }
  }
  ToneMap(image, 0.7f);
  return image;
}

Image PaintColours() {
  constexpr int kSize = 512;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = float(x) / kSize, v = float(y) / kSize;
      // Domain warping with tiling noise: every lookup has a whole period.
      const float qx = Fbm(u * 2, v * 2, 2, 5, 301),
                  qy = Fbm(u * 2 + 1.7f, v * 2 + 9.2f, 2, 5, 302);
      const float r = Fbm(u * 3 + 1.5f * qx, v * 3 + 1.5f * qy, 3, 5, 303);
      const float t = r * 1.1f + 0.5f * qx + std::sin(kTau * (u + v)) * 0.2f;
      Rgb c = CosinePalette(t, {0.5f, 0.42f, 0.55f}, {0.45f, 0.42f, 0.4f}, {1.0f, 1.0f, 1.0f},
                            {0.0f, 0.33f, 0.67f});
      // Soft bright filaments where the warped field folds.
      const float fold = std::exp(-r * r * 80.0f);
      c = c * (0.7f + 0.35f * (0.5f + 0.5f * qy)) + Hex(0xFFF0E0) * (fold * 0.2f);
      image.at(x, y) = c;
    }
  ClampImage(image);
  return image;
}

Image PaintClouds() {
  constexpr int kSize = 512;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = float(x) / kSize, v = float(y) / kSize;
      const float wx = Fbm(u * 2, v * 2, 2, 4, 401) * 0.4f;
      const float n = Fbm(u * 3 + wx, v * 3, 3, 7, 402, 0.55f);
      const float density = SmoothStep(-0.15f, 0.5f, n);
      // Light from above: compare with the density a little higher up.
      const float above =
          SmoothStep(-0.15f, 0.5f, Fbm(u * 3 + wx, (v - 0.012f) * 3, 3, 7, 402, 0.55f));
      const float lit = Clamp01(0.6f + (density - above) * 6.0f);
      // Seen through a sphere map: a sunlit sky with a low sun, whose glare
      // gives the little tetrahedra their glints.
      const Rgb sky = Mix(Hex(0x243A86), Hex(0x4A5AA8), v);
      const Rgb cloud = Mix(Hex(0x8A6AA8), Hex(0xFFF0DC), lit);
      const float sun = std::hypot(u - 0.36f, v - 0.32f);
      Rgb c = Mix(sky, cloud, density * 0.95f);
      c = c +
          Hex(0xFFD8A0) * (std::exp(-sun * sun / 0.004f) * 0.9f + std::exp(-sun / 0.12f) * 0.25f);
      image.at(x, y) = c;
    }
  ClampImage(image);
  return image;
}
