// Scenery: a moonlit house on a hill (the backdrop behind the figure), a sky
// of stars that thins out towards the horizon (over the road scene), and the
// road itself, which tiles along its length.
#include <algorithm>
#include <cmath>

#include "tools/imagegen/noise.h"
#include "tools/imagegen/painters.h"

namespace {

constexpr float kTau = 6.28318530718f;

// Adds a star: a Gaussian point, with a halo and four spikes for bright ones.
void AddStar(Image& image, float cx, float cy, float brightness, Rgb colour, float spikes) {
  const int reach = spikes > 0 ? 60 : 6;
  for (int y = std::max(0, int(cy) - reach); y < std::min(image.height, int(cy) + reach + 1); ++y)
    for (int x = std::max(0, int(cx) - reach); x < std::min(image.width, int(cx) + reach + 1);
         ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float r2 = dx * dx + dy * dy;
      float v = std::exp(-r2 / 1.1f) * brightness;
      if (spikes > 0) {
        v += brightness * 0.35f * std::exp(-std::sqrt(r2) / 6.0f);
        v += spikes * (std::exp(-std::fabs(dy) * 1.3f) * std::exp(-std::fabs(dx) / 16.0f) +
                       std::exp(-std::fabs(dx) * 1.3f) * std::exp(-std::fabs(dy) / 16.0f));
      }
      image.at(x, y) = image.at(x, y) + colour * v;
    }
}

Rgb StarColour(float t) {
  // From blue-white through white to warm yellow.
  return t < 0.5f ? Mix(Hex(0xB8CCFF), Hex(0xFFFFFF), t * 2)
                  : Mix(Hex(0xFFFFFF), Hex(0xFFD89A), (t - 0.5f) * 2);
}

// Height of a hill line (fraction of the image from the top) at u.
float Ridge(float u, float base, float amplitude, float scale, uint32_t seed) {
  return base + amplitude * Fbm(u * scale, 0.5f, 0, 5, seed);
}

}  // namespace

Image PaintHouseScene() {
  constexpr int kSize = 1024;
  Image image(kSize, kSize);
  const float moonX = 0.27f, moonY = 0.27f, moonR = 0.075f;
  const float houseX = 0.72f;
  // Near hill: a rise under the house.
  auto nearHill = [&](float u) {
    return 0.80f - 0.11f * std::exp(-std::pow((u - houseX) / 0.22f, 2.0f)) +
           0.012f * Fbm(u * 9, 2.5f, 0, 4, 611);
  };
  const float houseBase = nearHill(houseX) + 0.004f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
      // Sky: deep blue overhead to a violet and ember glow at the horizon.
      Rgb c = Mix(Hex(0x050A1E), Hex(0x2A1F4A), SmoothStep(0.05f, 0.6f, v));
      c = c + Hex(0xC0604A) * (std::exp(-std::pow((v - 0.66f) / 0.06f, 2.0f)) * 0.45f);
      // Moon halo and disc.
      const float md = std::hypot(u - moonX, v - moonY);
      c = c + Hex(0xA8B8FF) * (0.35f * std::exp(-md / 0.09f) + 0.15f * std::exp(-md / 0.3f));
      if (md < moonR + 0.002f) {
        const float mott = Fbm(u * 30, v * 30, 0, 5, 612);
        Rgb moon = Hex(0xFFF6E0) * (0.88f + 0.12f * mott);
        moon = Mix(moon, Hex(0xC8C0B0),
                   SmoothStep(0.1f, 0.5f, Fbm(u * 12, v * 12, 0, 4, 613)) * 0.35f);
        moon = moon * (1.0f - 0.25f * SmoothStep(0.5f, 1.0f, md / moonR));  // limb darkening
        c = Mix(c, moon, SmoothStep(moonR + 0.002f, moonR - 0.002f, md));
      }
      // Wisps of cloud lit by the moon.
      const float wisp =
          SmoothStep(0.1f, 0.6f, Fbm(u * 3, v * 14, 0, 6, 614)) * SmoothStep(0.55f, 0.15f, v);
      c = Mix(c, Hex(0x8A8CB8) * (0.6f + 0.8f * std::exp(-md / 0.15f)), wisp * 0.35f);
      // Far hills with haze, then the middle range.
      const float far = Ridge(u, 0.63f, 0.045f, 3.0f, 615);
      if (v > far) c = Mix(Hex(0x2A2450), Hex(0x1A1838), SmoothStep(far, far + 0.1f, v));
      const float mid = Ridge(u, 0.70f, 0.04f, 5.0f, 616);
      if (v > mid) c = Mix(Hex(0x14132A), Hex(0x0B0B18), SmoothStep(mid, mid + 0.12f, v));
      // Mist in the valley between them.
      c = c + Hex(0x6A6AA0) * (std::exp(-std::pow((v - 0.705f) / 0.02f, 2.0f)) * 0.18f *
                               (0.6f + 0.4f * Fbm(u * 6, 1.5f, 0, 3, 617)));
      // Near hill with a moonlit rim.
      const float near = nearHill(u);
      if (v > near) {
        c = Mix(Hex(0x0E1420), Hex(0x05070C), SmoothStep(near, near + 0.15f, v));
        c = c + Hex(0x8090C0) * (std::exp(-(v - near) / 0.004f) * 0.5f);
      }
      image.at(x, y) = c;
    }
  // Stars in the upper sky (kept off the moon's glare).
  RandomStream random(618);
  for (int i = 0; i < 420; ++i) {
    const float x = random.Range(0, kSize), y = random.Range(0, kSize * 0.6f);
    if (std::hypot(x / kSize - moonX, y / kSize - moonY) < 0.14f) continue;
    const float b = std::pow(random.Unit(), 3.0f) * 0.9f * SmoothStep(0.62f, 0.2f, y / kSize);
    AddStar(image, x, y, b, StarColour(random.Unit()), 0);
  }
  // The house: walls, a gabled roof, a chimney, lit windows and a door.
  // Sizes are in units of k pixels.
  Plane house(kSize, kSize), lit(kSize, kSize);
  const float px = houseX * kSize, base = houseBase * kSize, k = 1.35f;
  const float w = 150 * k, h = 92 * k, roof = 70 * k;
  auto rect = [](Plane& plane, float x0, float y0, float x1, float y1, float value) {
    const float r[] = {x0, y0, x1, y0, x1, y1, x0, y1};
    FillPolygon(plane, r, 4, value);
  };
  rect(house, px - w / 2, base - h, px + w / 2, base, 1.0f);
  const float gable[] = {px - w / 2 - 14 * k, base - h + 2, px + w / 2 + 14 * k,
                         base - h + 2,        px,           base - h - roof};
  FillPolygon(house, gable, 3);
  rect(house, px + 30 * k, base - h - 78 * k, px + 52 * k, base - h - 30 * k, 1.0f);  // chimney
  const float windows[][2] = {{px - 48 * k, base - 58 * k}, {px + 42 * k, base - 58 * k}};
  const float pane = 16 * k;
  for (const auto& wpos : windows)
    rect(lit, wpos[0] - pane, wpos[1] - pane, wpos[0] + pane, wpos[1] + pane, 1.0f);
  rect(lit, px - 6 * k, base - 40 * k, px + 16 * k, base, 0.55f);                   // door, ajar
  rect(lit, px - 10 * k, base - h - 34 * k, px + 10 * k, base - h - 14 * k, 0.8f);  // attic window
  // Window bars.
  Plane bars(kSize, kSize);
  for (const auto& wpos : windows) {
    DrawLine(bars, wpos[0], wpos[1] - pane, wpos[0], wpos[1] + pane, 3 * k);
    DrawLine(bars, wpos[0] - pane, wpos[1] + 1, wpos[0] + pane, wpos[1] + 1, 3 * k);
  }
  // Warm light spilling on the ground in front of the house, and a path
  // winding down from the door towards the viewer.
  for (int y = int(base) - 4; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float gx = (x - px) / (w * 0.9f), gy = (y - base) / 60.0f;
      image.at(x, y) = image.at(x, y) + Hex(0xFF9040) * (0.22f * std::exp(-gx * gx - gy * gy));
      const float along = (y - base) / float(kSize - base);
      const float centre = px + 5 * k - along * 260 + std::sin(along * 5.0f) * 40;
      const float half = 6 + along * 70;
      const float path =
          SmoothStep(half, half * 0.7f, std::fabs(x - centre)) * SmoothStep(-0.02f, 0.05f, along);
      const Rgb stone = Mix(Hex(0x3A3440), Hex(0x6A5A58), std::exp(-along * 4)) *
                        (0.8f + 0.3f * Fbm(x * 0.05f, y * 0.12f, 0, 3, 622));
      image.at(x, y) = Mix(image.at(x, y), stone, path * 0.8f);
    }
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float a = house.at(x, y);
      if (a <= 0) continue;
      // The moon side (left) of the walls catches a little cold light.
      const float side = x < px ? 0.10f : 0.04f;
      const Rgb wall = Hex(0x101626) + Hex(0x5060A0) * side;
      image.at(x, y) =
          Mix(image.at(x, y), wall * (0.9f + 0.1f * Fbm(x * 0.05f, y * 0.2f, 0, 3, 619)), a);
    }
  for (size_t i = 0; i < lit.values.size(); ++i) lit.values[i] *= 1.0f - bars.values[i];
  Plane glow = lit;
  BlurPlane(glow, 28, Edge::Clamp);
  AddTinted(image, glow, Hex(0xFF9A3A), 1.6f);
  AddTinted(image, lit, Hex(0xFFD27A));
  // Smoke from the chimney, drifting right.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float sx = (x - (px + 41 * k)) / 200.0f, sy = ((base - h - 80 * k) - y) / 200.0f;
      if (sy < 0 || sx < -0.2f) continue;
      const float path = sx - sy * sy * 1.2f;
      const float smoke = std::exp(-path * path / (0.002f + sy * 0.02f)) * std::exp(-sy * 3.0f) *
                          (0.5f + 0.5f * Fbm(x * 0.02f, y * 0.02f, 0, 4, 620));
      image.at(x, y) = image.at(x, y) + Hex(0x7078A0) * (smoke * 0.35f);
    }
  // Firs to the left of the house and fence posts along the rise.
  Plane trees(kSize, kSize);
  const float firs[][2] = {{0.52f, 1.0f}, {0.565f, 0.75f}, {0.905f, 0.85f}};
  for (const auto& fir : firs) {
    const float tx = fir[0] * kSize, ground = nearHill(fir[0]) * kSize + 4, height = 190 * fir[1];
    for (int tier = 0; tier < 5; ++tier) {
      const float top = ground - height + tier * height * 0.17f;
      const float bottom = top + height * 0.32f;
      const float half = (14 + tier * 11) * fir[1];
      const float tri[] = {tx, top, tx + half, bottom, tx - half, bottom};
      FillPolygon(trees, tri, 3);
    }
    const float trunk[] = {tx - 4, ground,      tx + 4, ground,
                           tx + 4, ground - 30, tx - 4, ground - 30};
    FillPolygon(trees, trunk, 4);
  }
  for (int i = 0; i < 9; ++i) {
    const float fx = (0.40f + i * 0.03f) * kSize, ground = nearHill(fx / kSize) * kSize + 6;
    DrawLine(trees, fx, ground, fx, ground - 22, 3.0f);
    if (i < 8) {
      const float nx = fx + 0.03f * kSize, ng = nearHill(nx / kSize) * kSize + 6;
      DrawLine(trees, fx, ground - 16, nx, ng - 16, 1.6f);
      DrawLine(trees, fx, ground - 8, nx, ng - 8, 1.6f);
    }
  }
  PaintOver(image, trees, Hex(0x04060C));
  // Grass tufts along the bottom edge.
  Plane grass(kSize, kSize);
  RandomStream blades(621);
  for (int i = 0; i < 500; ++i) {
    const float gx = blades.Range(0, kSize), gy = kSize - blades.Range(0, 90);
    DrawLine(grass, gx, gy, gx + blades.Range(-12, 12), gy - blades.Range(20, 70),
             blades.Range(1.2f, 2.6f));
  }
  PaintOver(image, grass, Hex(0x020304));
  // Fireflies above the grass.
  for (int i = 0; i < 24; ++i) {
    const float fx = blades.Range(20, kSize - 20), fy = blades.Range(kSize * 0.74f, kSize * 0.86f);
    const float size = blades.Range(1.2f, 2.6f);
    for (int y = int(fy) - 20; y <= int(fy) + 20; ++y)
      for (int x = int(fx) - 20; x <= int(fx) + 20; ++x) {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
        const float r2 =
            ((x + 0.5f - fx) * (x + 0.5f - fx) + (y + 0.5f - fy) * (y + 0.5f - fy)) / (size * size);
        image.at(x, y) = image.at(x, y) + Hex(0xD8FF70) * (std::exp(-r2) * 0.9f +
                                                           std::exp(-std::sqrt(r2) * 0.5f) * 0.12f);
      }
  }
  ToneMap(image, 0.8f);
  return image;
}

Image PaintStars() {
  constexpr int kSize = 1024;
  Image image(kSize, kSize);
  // A faint band of the galaxy, diagonally across the upper sky.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
      const float d = (v - 0.15f - u * 0.35f);
      const float band = std::exp(-d * d / 0.012f) * SmoothStep(0.75f, 0.3f, v);
      const float dust = Fbm(u * 6, v * 6, 0, 6, 701);
      const float lanes = SmoothStep(0.0f, 0.5f, Fbm(u * 10 + 4, v * 10, 0, 4, 702));
      image.at(x, y) = Mix(Hex(0x4A3A8A), Hex(0x80A0E0), u) *
                       (band * (0.22f + 0.25f * dust) * (1.0f - 0.7f * lanes));
    }
  RandomStream random(703);
  // Density falls off towards the lower half, where the road runs.
  for (int i = 0; i < 5200; ++i) {
    const float x = random.Range(0, kSize), y = random.Range(0, kSize);
    const float keep = SmoothStep(0.85f, 0.35f, y / kSize) * 0.9f + 0.1f;
    const float pick = random.Unit();
    const float shade = random.Unit();
    if (pick > keep) continue;
    AddStar(image, x, y, 0.25f + 0.9f * std::pow(random.Unit(), 3.0f), StarColour(shade), 0);
  }
  for (int i = 0; i < 60; ++i) {
    const float x = random.Range(30, kSize - 30), y = random.Range(30, kSize * 0.6f);
    AddStar(image, x, y, random.Range(0.9f, 1.3f), StarColour(random.Unit()), 0);
  }
  for (int i = 0; i < 16; ++i) {
    const float x = random.Range(40, kSize - 40), y = random.Range(40, kSize * 0.55f);
    AddStar(image, x, y, random.Range(0.9f, 1.4f), StarColour(random.Unit()),
            random.Range(0.25f, 0.6f));
  }
  ToneMap(image, 0.75f);
  return image;
}

Image PaintRoad() {
  constexpr int kSize = 512;
  // The strip shows this picture 4.8 times longer than wide, so features are
  // drawn 4.8 times shorter along v to look round on screen. Only v must tile.
  constexpr int kPeriodV = 116;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize, v = float(y) / kSize;
      const float grain = Fbm(u * 24, v * kPeriodV, kPeriodV, 4, 801);
      const float patch = Fbm(u * 4, v * 20, 20, 4, 802);
      Rgb c = Hex(0x2C2D30) * (0.85f + 0.25f * grain);
      c = Mix(c, Hex(0x1C1D20), SmoothStep(0.25f, 0.35f, patch) * 0.8f);  // tar patches
      const float crack = RidgedFbm(u * 6, v * 29, 29, 4, 803);
      c = Mix(c, Hex(0x101012), SmoothStep(0.86f, 0.95f, crack));
      if (HashUnit(x, y, 804) > 0.97f) c = c * 1.5f;  // stone chips in the asphalt
      // Gravel shoulders beyond the edge lines.
      const float shoulder = SmoothStep(0.075f, 0.06f, u) + SmoothStep(0.925f, 0.94f, u);
      c = Mix(c, Hex(0x5A5248) * (0.8f + 0.4f * HashUnit(x / 2, y / 2, 805)), Clamp01(shoulder));
      // Worn white edge lines.
      const float wear = 0.75f + 0.25f * SmoothStep(-0.3f, 0.3f, Fbm(u * 8, v * 58, 58, 3, 806));
      const float edgeLine = (SmoothStep(0.085f, 0.09f, u) - SmoothStep(0.115f, 0.12f, u)) +
                             (SmoothStep(0.88f, 0.885f, u) - SmoothStep(0.91f, 0.915f, u));
      c = Mix(c, Hex(0xE8E8E0) * wear, edgeLine);
      // Yellow centre dashes, four per tile.
      const float phase = std::fmod(v * 4.0f, 1.0f);
      const float dash = (SmoothStep(0.49f, 0.495f, u) - SmoothStep(0.52f, 0.525f, u)) *
                         (SmoothStep(0.02f, 0.04f, phase) - SmoothStep(0.5f, 0.52f, phase));
      c = Mix(c, Hex(0xF2C230) * wear, dash);
      image.at(x, y) = c;
    }
  ClampImage(image);
  return image;
}
