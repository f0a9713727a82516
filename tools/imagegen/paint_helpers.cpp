// Shared painter helpers: palettes, glow, polygons, lines, rings, lattice, arc text.
#include "tools/imagegen/paint_helpers.h"

#include <algorithm>
#include <cmath>

#include "tools/imagegen/noise.h"

namespace {
constexpr float kTau = 6.28318530718f;
}

// Each channel is a + b·cos(2π(c·t + d)), so it ranges over a ± b and, with c = 1, repeats every
// unit of t; d offsets the phase per channel.
Rgb CosinePalette(float t, Rgb a, Rgb b, Rgb c, Rgb d) {
  return {a.r + b.r * std::cos(kTau * (c.r * t + d.r)),
          a.g + b.g * std::cos(kTau * (c.g * t + d.g)),
          a.b + b.b * std::cos(kTau * (c.b * t + d.b))};
}

// The blur works on a copy, so the coverage stays sharp for the core that is added after the halo.
void AddGlowingCoverage(Image& image, const Plane& coverage, Rgb coreColour, Rgb glowColour,
                        float glowRadius, float glowGain) {
  Plane halo = coverage;
  BlurPlane(halo, glowRadius, Edge::Clamp);
  AddTinted(image, halo, glowColour, glowGain);
  AddTinted(image, coverage, coreColour);
}

// Signed distance from p to a convex polygon's boundary, negative inside
// (vertices in either winding).
static float ConvexDistance(const float* xy, int n, float px, float py) {
  // Shoelace sum: its sign gives the winding, so the normals below point outward either way.
  float area = 0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    area += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
  }
  const float sign = area >= 0 ? 1.0f : -1.0f;
  // The largest signed distance to any edge line is the exact distance inside a convex shape and a
  // lower bound outside, near corners.
  float inside = -1e9f;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    float ex = xy[2 * j] - xy[2 * i], ey = xy[2 * j + 1] - xy[2 * i + 1];
    const float len = std::sqrt(ex * ex + ey * ey);
    // Repeated vertices give zero-length edges, which are skipped so no division by zero happens.
    if (len <= 0) continue;
    ex /= len;
    ey /= len;
    // Outward normal for this winding in top-down coordinates.
    const float nx = ey * sign, ny = -ex * sign;
    const float d = (px - xy[2 * i]) * nx + (py - xy[2 * i + 1]) * ny;
    inside = std::max(inside, d);
  }
  return inside;
}

// Coverage is 0.5 - d clamped: 1 half a pixel inside, 0.5 with the pixel centre on the edge, 0
// half a pixel out. The box is padded by 2 pixels and clipped to the plane, and max-combining
// keeps overlapping shapes from adding. Only convex polygons come out right.
void FillPolygon(Plane& coverage, const float* xy, int n, float value) {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (int i = 0; i < n; ++i) {
    minX = std::min(minX, xy[2 * i]);
    maxX = std::max(maxX, xy[2 * i]);
    minY = std::min(minY, xy[2 * i + 1]);
    maxY = std::max(maxY, xy[2 * i + 1]);
  }
  const int x0 = std::max(0, int(minX) - 2), x1 = std::min(coverage.width - 1, int(maxX) + 2);
  const int y0 = std::max(0, int(minY) - 2), y1 = std::min(coverage.height - 1, int(maxY) + 2);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = ConvexDistance(xy, n, x + 0.5f, y + 0.5f);
      const float c = Clamp01(0.5f - d) * value;
      float& dst = coverage.at(x, y);
      dst = std::max(dst, c);
    }
}

void DrawLine(Plane& coverage, float x0, float y0, float x1, float y1, float width, float value) {
  const float dx = x1 - x0, dy = y1 - y0;
  // The floor turns a zero-length line into a dot of radius width/2 instead of dividing by zero.
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  const float half = width * 0.5f;
  const int bx0 = std::max(0, int(std::min(x0, x1) - half) - 2);
  const int bx1 = std::min(coverage.width - 1, int(std::max(x0, x1) + half) + 2);
  const int by0 = std::max(0, int(std::min(y0, y1) - half) - 2);
  const int by1 = std::min(coverage.height - 1, int(std::max(y0, y1) + half) + 2);
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // Clamping t to [0, 1] measures from the nearer end beyond the segment, so the ends are
      // rounded caps.
      const float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
      const float ex = px - t * dx, ey = py - t * dy;
      const float d = std::sqrt(ex * ex + ey * ey) - half;
      // Hairlines fade by width instead of thinning below a pixel.
      const float c = Clamp01(0.5f - d) * std::min(1.0f, width) * value;
      float& dst = coverage.at(x, y);
      dst = std::max(dst, c);
    }
}

void FillRing(Plane& coverage, float cx, float cy, float outer, float inner, float value) {
  const int x0 = std::max(0, int(cx - outer) - 2),
            x1 = std::min(coverage.width - 1, int(cx + outer) + 2);
  const int y0 = std::max(0, int(cy - outer) - 2),
            y1 = std::min(coverage.height - 1, int(cy + outer) + 2);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float r = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Each edge is antialiased over one pixel, e.g. r = outer gives 0.5; the inner edge applies
      // only when inner > 0, so inner 0 fills a disc.
      float c = Clamp01(outer - r + 0.5f);
      if (inner > 0) c = std::min(c, Clamp01(r - inner + 0.5f));
      float& dst = coverage.at(x, y);
      dst = std::max(dst, c * value);
    }
}

Plane TriangleLattice(int width, int height, float spacing, float lineWidth, uint32_t seed) {
  Plane lattice(width, height);
  // rowHeight = spacing·√3/2 is the gap between parallel lines; a, b and c count lines crossed in
  // each family, so round() finds the nearest one.
  const float rowHeight = spacing * 0.8660254f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Three families of parallel lines at 0, 60 and 120 degrees.
      const float px = x + 0.5f, py = y + 0.5f;
      const float a = py / rowHeight;
      const float b = (px * 0.8660254f + py * 0.5f) / rowHeight;
      const float c = (px * 0.8660254f - py * 0.5f) / rowHeight;
      auto lineDist = [&](float v) { return std::fabs(v - std::round(v)) * rowHeight; };
      const float d = std::min(lineDist(a), std::min(lineDist(b), lineDist(c)));
      // Full at a line's centre, 0.5 at lineWidth/2 from it.
      float v = Clamp01(lineWidth * 0.5f - d + 0.5f);
      // Some cells carry a faint fill, so the lattice reads as tiles.
      const int cell = int(std::floor(a)) * 7919 + int(std::floor(b)) * 104729 + int(std::floor(c));
      const float fill = HashUnit(cell, 17, seed);
      v = std::max(v, fill > 0.86f ? (fill - 0.86f) * 1.4f : 0.0f);
      lattice.at(x, y) = v;
    }
  return lattice;
}

void DrawTextOnArc(Plane& coverage, const TextStyle& style, const std::string& text, float cx,
                   float cy, float radius, float centreAngle, bool outward) {
  // Lay the letters out one by one: each is drawn upright into a small plane,
  // then stamped rotated about its own baseline centre.
  const float total = MeasureText(style, text);
  const float arcSign = outward ? 1.0f : -1.0f;
  // The pen starts at minus half the total width, so the text is centred on centreAngle.
  float pen = -total * 0.5f;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string letter(1, text[i]);
    const std::string upTo = text.substr(0, i + 1);
    // Advances are differences of prefix widths, so the letters add up to the width MeasureText
    // gives for the whole string.
    const float advance = MeasureText(style, upTo) - MeasureText(style, text.substr(0, i));
    const float middle = pen + advance * 0.5f;
    pen += advance;
    if (letter == " ") continue;
    const int box = int(style.pixelSize * 2);
    Plane glyph(box, box);
    DrawText(glyph, style, letter, box * 0.5f, box * 0.5f + CapHeight(style) * 0.5f, Align::Centre);
    // Arc length over radius gives radians: a middle of 34.3 on radius 343 is 0.1 rad from
    // centreAngle. Angle 0 is straight up, since x uses sin and y uses -cos.
    const float angle = centreAngle + arcSign * middle / radius;
    const float gx = cx + std::sin(angle) * radius, gy = cy - std::cos(angle) * radius;
    // Inward text runs the other way round and is turned half a turn, so it reads left to right
    // when placed at the bottom.
    const float rot = outward ? angle : angle + kTau * 0.5f;
    const float cr = std::cos(rot), sr = std::sin(rot);
    const int reach = box;
    for (int y = int(gy) - reach; y <= int(gy) + reach; ++y) {
      if (y < 0 || y >= coverage.height) continue;
      for (int x = int(gx) - reach; x <= int(gx) + reach; ++x) {
        if (x < 0 || x >= coverage.width) continue;
        const float dx = x + 0.5f - gx, dy = y + 0.5f - gy;
        // Inverse rotation into the glyph's upright frame.
        const float u = dx * cr + dy * sr, v = -dx * sr + dy * cr;
        // The glyph's box centre, which is the middle of the letter's cap height, lands on the arc
        // point (gx, gy).
        const float c = glyph.Sample(u + box * 0.5f, v + box * 0.5f, Edge::Clamp);
        if (c <= 0) continue;
        float& dst = coverage.at(x, y);
        dst = std::min(1.0f, dst + c);
      }
    }
  }
}

// Coverage is clamped to 0..1; the image and the plane must be the same size.
void MaskImage(Image& image, const Plane& coverage) {
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = image.pixels[i] * Clamp01(coverage.values[i]);
}

Plane Dilate(const Plane& coverage, float radius) {
  Plane grown = coverage;
  BlurPlane(grown, radius, Edge::Clamp);
  // Blurring spreads coverage outward, and the low 0.02..0.25 ramp turns even faint blur into
  // near-full coverage, so the shape grows instead of only softening.
  for (float& v : grown.values) v = SmoothStep(0.02f, 0.25f, v);
  return grown;
}

void AddGradientCoverage(Image& image, const Plane& coverage, Rgb top, Rgb bottom, float y0,
                         float y1) {
  for (int y = 0; y < image.height; ++y) {
    // Rows above y0 take top and rows below y1 take bottom; y1 must differ from y0. The colour is
    // added, not mixed.
    const Rgb c = Mix(top, bottom, Clamp01((y - y0) / (y1 - y0)));
    for (int x = 0; x < image.width; ++x) image.at(x, y) = image.at(x, y) + c * coverage.at(x, y);
  }
}

void AlphaFromLight(Image& image) {
  image.alpha = Plane(image.width, image.height);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgb& p = image.pixels[i];
    // Alpha is the brightest channel: black is clear and any channel at 1 or above is opaque. Any
    // earlier alpha is replaced.
    image.alpha.values[i] = Clamp01(std::max(p.r, std::max(p.g, p.b)));
  }
}

MaskedPair MakeMaskedPair(const Plane& silhouette, const Image& colour, float shadowRadius,
                          float shadowStrength) {
  MaskedPair pair{Image(silhouette.width, silhouette.height),
                  Image(silhouette.width, silhouette.height)};
  // The shadow is grown by Dilate and then blurred again with the same radius, so it reaches
  // beyond the silhouette.
  Plane shadow = Dilate(silhouette, shadowRadius);
  BlurPlane(shadow, shadowRadius, Edge::Clamp);
  for (size_t i = 0; i < silhouette.values.size(); ++i) {
    const float a = Clamp01(silhouette.values[i]);
    Rgb c = colour.pixels[i];
    const float lum = Luminance(c);
    constexpr float kFloor = 0.22f;  // darkest colour allowed inside the shape
    // Adds the shortfall to every channel: a colour of luminance 0.1 gains 0.12 in each.
    if (lum < kFloor) c = c + Rgb{kFloor - lum, kFloor - lum, kFloor - lum};
    pair.image.pixels[i] = c * a;
    // The mask is 0 where the shape is solid, partial under its shadow scaled by shadowStrength,
    // and 1 elsewhere.
    const float m = 1.0f - std::max(a, shadow.values[i] * shadowStrength);
    pair.mask.pixels[i] = {m, m, m};
  }
  return pair;
}
