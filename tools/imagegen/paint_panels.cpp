// Text panels laid over 3D scenes with additive blending: the two-part
// aphorism over the marble and the column, and the three texts over the
// cloud of tetrahedra (the first two read alone and together).
#include <cmath>

#include "tools/imagegen/noise.h"
#include "tools/imagegen/painters.h"

namespace {

constexpr int kSize = 1024;

struct PanelLine {
  TextStyle style;
  const char* text;
  float x, baseline;
  Align align;
  Rgb core, glow;
  float glowRadius, glowGain;
};

void AddLines(Image& image, const PanelLine* lines, int count) {
  for (int i = 0; i < count; ++i) {
    const PanelLine& l = lines[i];
    Plane cover(kSize, kSize);
    DrawText(cover, l.style, l.text, l.x, l.baseline, l.align);
    AddGlowingCoverage(image, cover, l.core, l.glow, l.glowRadius, l.glowGain);
  }
}

// A thin rule that fades out at both ends.
void AddRule(Image& image, float x0, float x1, float y, Rgb colour) {
  Plane rule(kSize, kSize);
  DrawLine(rule, x0, y, x1, y, 2.0f);
  for (int x = 0; x < kSize; ++x) {
    const float t = Clamp01((x - x0) / (x1 - x0));
    const float fade = std::sin(t * 3.14159265f);
    for (int yy = int(y) - 3; yy <= int(y) + 3; ++yy)
      if (yy >= 0 && yy < kSize) rule.at(x, yy) *= fade;
  }
  AddGlowingCoverage(image, rule, colour, colour, 6, 0.6f);
}

// Sierpinski triangle outline of the given depth, apex up.
void AddSierpinski(Plane& cover, float cx, float cy, float side, int depth, float lineWidth) {
  const float h = side * 0.8660254f;
  const float ax = cx, ay = cy - h * 2 / 3, bx = cx - side / 2, by = cy + h / 3, qx = cx + side / 2,
              qy = by;
  if (depth == 0) {
    DrawLine(cover, ax, ay, bx, by, lineWidth);
    DrawLine(cover, bx, by, qx, qy, lineWidth);
    DrawLine(cover, qx, qy, ax, ay, lineWidth);
    return;
  }
  // The three half-size corner triangles, each placed by its centroid.
  const float s = side / 2;
  AddSierpinski(cover, cx, cy - h / 3, s, depth - 1, lineWidth);
  AddSierpinski(cover, cx - s / 2, cy + h / 6, s, depth - 1, lineWidth);
  AddSierpinski(cover, cx + s / 2, cy + h / 6, s, depth - 1, lineWidth);
}

}  // namespace

Image PaintPhilFirst() {
  Image image(kSize, kSize);
  // clang-format off
  const PanelLine lines[] = {
      {{FontFace::SerifBold, 86, 0}, "Stone keeps time", 80, 260, Align::Left, Hex(0xFFF6EA), Hex(0xFF9E50), 18, 0.9f},
      {{FontFace::Sans, 40, 4}, "in layers too slow to watch", 86, 330, Align::Left, Hex(0xFFE8CC), Hex(0xD06A20), 10, 0.7f},
  };
  // clang-format on
  AddLines(image, lines, 2);
  AddRule(image, 80, 700, 368, Hex(0xFFB070));
  ToneMap(image, 0.8f);
  return image;
}

Image PaintPhilSecond() {
  Image image(kSize, kSize);
  // clang-format off
  const PanelLine lines[] = {
      {{FontFace::SerifBold, 86, 0}, "light keeps none", 944, 720, Align::Right, Hex(0xEEF9FF), Hex(0x4FA8FF), 18, 0.9f},
      {{FontFace::Sans, 40, 4}, "gone the moment you see it", 938, 790, Align::Right, Hex(0xD8EEFF), Hex(0x3070D0), 10, 0.7f},
  };
  // clang-format on
  AddLines(image, lines, 2);
  AddRule(image, 324, 944, 828, Hex(0x70B8FF));
  ToneMap(image, 0.8f);
  return image;
}

Image PaintPyramidFirst() {
  Image image(kSize, kSize);
  Plane tri(kSize, kSize);
  AddSierpinski(tri, kSize * 0.5f, 200, 120, 0, 2.5f);
  AddGlowingCoverage(image, tri, Hex(0xFFE6A8), Hex(0xFFA030), 8, 0.7f);
  // clang-format off
  const PanelLine lines[] = {
      {{FontFace::Sans, 66, 12}, "ONE TETRAHEDRON", kSize * 0.5f, 330, Align::Centre, Hex(0xFFF4DE), Hex(0xFF9A3C), 16, 0.6f},
  };
  // clang-format on
  AddLines(image, lines, 1);
  ToneMap(image, 0.8f);
  return image;
}

Image PaintPyramidSecond() {
  Image image(kSize, kSize);
  // clang-format off
  const PanelLine lines[] = {
      {{FontFace::Serif, 62, 1}, "cut in four, six times over,", kSize * 0.5f, 720, Align::Centre, Hex(0xE8F0FF), Hex(0x6080FF), 12, 0.55f},
      {{FontFace::Serif, 62, 1}, "turning into a cloud", kSize * 0.5f, 800, Align::Centre, Hex(0xE8F0FF), Hex(0x6080FF), 12, 0.55f},
  };
  // clang-format on
  AddLines(image, lines, 2);
  ToneMap(image, 0.8f);
  return image;
}

Image PaintPyramidThird() {
  Image image(kSize, kSize);
  Plane tri(kSize, kSize);
  AddSierpinski(tri, kSize * 0.5f, 470, 560, 5, 1.6f);
  AddGlowingCoverage(image, tri, Hex(0x8C6CFF) * 0.55f, Hex(0x5030FF), 6, 0.5f);
  // clang-format off
  const PanelLine lines[] = {
      {{FontFace::SansBold, 190, 6}, "4096", kSize * 0.5f, 560, Align::Centre, Hex(0xFFFFFF), Hex(0xB080FF), 24, 0.8f},
      {{FontFace::Sans, 40, 14}, "PIECES OF ONE IDEA", kSize * 0.5f, 660, Align::Centre, Hex(0xE8DCFF), Hex(0x7040FF), 8, 0.5f},
  };
  // clang-format on
  AddLines(image, lines, 2);
  ToneMap(image, 0.8f);
  return image;
}
