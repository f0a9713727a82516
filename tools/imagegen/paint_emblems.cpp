// The two masked emblems. A faceted hexagon crest (over the tunnel): 24
// triangular facets like cut glass inside a steel ring, with gaps through
// which the scene shows. A compass-star badge (over the colour swirl): an
// eight-point bevelled star in a ring lettered with the show's name.
// Each is drawn as a silhouette plus a colour image; the pair is cut from them.
#include <algorithm>
#include <cmath>

#include "tools/imagegen/noise.h"
#include "tools/imagegen/painters.h"

namespace {

constexpr int kSize = 1024;
constexpr float kTau = 6.28318530718f;

struct Point {
  float x, y;
};

Point Lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Fills a triangle shrunk towards its centroid by `gap` pixels, painting the
// silhouette and a colour with a linear sheen across it.
void Facet(Plane& silhouette, Image& colour, Point a, Point b, Point c, float gap, Rgb light,
           Rgb dark, float sheenAngle) {
  const Point centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
  auto shrink = [&](Point p) {
    const float dx = p.x - centre.x, dy = p.y - centre.y, len = std::hypot(dx, dy);
    const float k = std::max(0.0f, (len - gap) / len);
    return Point{centre.x + dx * k, centre.y + dy * k};
  };
  const Point sa = shrink(a), sb = shrink(b), sc = shrink(c);
  const float tri[] = {sa.x, sa.y, sb.x, sb.y, sc.x, sc.y};
  Plane cover(kSize, kSize);
  FillPolygon(cover, tri, 3);
  const float ux = std::cos(sheenAngle), uy = std::sin(sheenAngle);
  const float radius = std::max({std::hypot(sa.x - centre.x, sa.y - centre.y),
                                 std::hypot(sb.x - centre.x, sb.y - centre.y),
                                 std::hypot(sc.x - centre.x, sc.y - centre.y)});
  const int x0 = int(std::min({sa.x, sb.x, sc.x})) - 2, x1 = int(std::max({sa.x, sb.x, sc.x})) + 2;
  const int y0 = int(std::min({sa.y, sb.y, sc.y})) - 2, y1 = int(std::max({sa.y, sb.y, sc.y})) + 2;
  for (int y = std::max(0, y0); y <= std::min(kSize - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(kSize - 1, x1); ++x) {
      const float a2 = cover.at(x, y);
      if (a2 <= 0) continue;
      const float t = 0.5f + 0.5f * ((x - centre.x) * ux + (y - centre.y) * uy) / radius;
      const Rgb c2 = Mix(dark, light, Clamp01(t));
      colour.at(x, y) = Mix(colour.at(x, y), c2, a2);
      silhouette.at(x, y) = std::max(silhouette.at(x, y), a2);
    }
}

// A ring band with a brushed-metal gradient.
void MetalRing(Plane& silhouette, Image& colour, float outer, float inner, Rgb light, Rgb dark) {
  Plane ring(kSize, kSize);
  FillRing(ring, kSize * 0.5f, kSize * 0.5f, outer, inner);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float a = ring.at(x, y);
      if (a <= 0) continue;
      const float dx = x + 0.5f - kSize * 0.5f, dy = y + 0.5f - kSize * 0.5f;
      const float angle = std::atan2(dy, dx);
      const float across = (std::hypot(dx, dy) - inner) / (outer - inner);
      // Light from the upper left; a bevel makes the band's middle brightest.
      const float sweep = 0.5f + 0.5f * std::cos(angle + kTau * 0.375f);
      const float bevel = 1.0f - std::pow(2 * across - 1, 2.0f) * 0.5f;
      const float brushed = 0.92f + 0.08f * Fbm(angle * 40, across * 2, 0, 3, 901);
      const Rgb c = Mix(dark, light, Clamp01(sweep * bevel)) * brushed;
      colour.at(x, y) = Mix(colour.at(x, y), c, a);
      silhouette.at(x, y) = std::max(silhouette.at(x, y), a);
    }
}

}  // namespace

MaskedPair PaintHexEmblem() {
  Plane silhouette(kSize, kSize);
  Image colour(kSize, kSize);
  const Point centre{kSize * 0.5f, kSize * 0.5f};
  constexpr float kRadius = 235;
  Point corners[6];
  for (int i = 0; i < 6; ++i) {
    const float a = kTau * (i / 6.0f) - kTau / 4;  // pointy top
    corners[i] = {centre.x + std::cos(a) * kRadius, centre.y + std::sin(a) * kRadius};
  }
  // Six wedges, each cut into four triangles; colours walk round the hue circle.
  for (int i = 0; i < 6; ++i) {
    const Point a = centre, b = corners[i], c = corners[(i + 1) % 6];
    const Point ab = Lerp(a, b, 0.5f), bc = Lerp(b, c, 0.5f), ca = Lerp(c, a, 0.5f);
    const Point tris[4][3] = {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}};
    for (int k = 0; k < 4; ++k) {
      const float hue = (i + k * 0.22f) / 6.0f;
      const Rgb base = CosinePalette(hue, {0.5f, 0.45f, 0.65f}, {0.4f, 0.4f, 0.35f}, {1, 1, 1},
                                     {0.55f, 0.75f, 0.95f});
      const bool outer = k == 1 || k == 2;
      const Rgb light = base * (outer ? 1.35f : 1.15f) + Rgb{0.15f, 0.15f, 0.2f};
      const Rgb dark = base * (k == 3 ? 0.45f : 0.6f);
      Facet(silhouette, colour, tris[k][0], tris[k][1], tris[k][2], 5.5f, light, dark,
            kTau * (0.62f + 0.13f * i + 0.3f * k));
    }
  }
  MetalRing(silhouette, colour, kRadius + 50, kRadius + 30, Hex(0xF0F6FF), Hex(0x4A5A78));
  // Small studs at the ring's six corners.
  for (int i = 0; i < 6; ++i) {
    const float a = kTau * (i / 6.0f) - kTau / 4;
    const float sx = centre.x + std::cos(a) * (kRadius + 40),
                sy = centre.y + std::sin(a) * (kRadius + 40);
    Plane stud(kSize, kSize);
    FillRing(stud, sx, sy, 15, 0);
    for (int y = int(sy) - 18; y <= int(sy) + 18; ++y)
      for (int x = int(sx) - 18; x <= int(sx) + 18; ++x) {
        const float s = stud.at(x, y);
        if (s <= 0) continue;
        const float lightness = Clamp01(0.55f - ((x - sx) + (y - sy)) / 32.0f);
        colour.at(x, y) = Mix(colour.at(x, y), Mix(Hex(0x7A5A20), Hex(0xFFE6A0), lightness), s);
        silhouette.at(x, y) = std::max(silhouette.at(x, y), s);
      }
  }
  return MakeMaskedPair(silhouette, colour, 8.0f, 0.55f);
}

MaskedPair PaintStarBadge() {
  Plane silhouette(kSize, kSize);
  Image colour(kSize, kSize);
  const Point centre{kSize * 0.5f, kSize * 0.5f};
  // Outer lettered ring: a blue enamel band between two thin gold rims.
  MetalRing(silhouette, colour, 420, 404, Hex(0xFFF0B0), Hex(0x9A6A18));
  {
    Plane band(kSize, kSize);
    FillRing(band, centre.x, centre.y, 400, 322);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float a = band.at(x, y);
        if (a <= 0) continue;
        const float shade = 0.85f + 0.3f * Clamp01(0.5f - (y - centre.y) / 800.0f);
        colour.at(x, y) = Mix(colour.at(x, y), Hex(0x2848A8) * shade, a);
        silhouette.at(x, y) = std::max(silhouette.at(x, y), a);
      }
  }
  MetalRing(silhouette, colour, 318, 304, Hex(0xFFF0B0), Hex(0x9A6A18));
  Plane letters(kSize, kSize);
  const TextStyle ringText{FontFace::SansBold, 50, 10};
  DrawTextOnArc(letters, ringText, "TESSALINE", centre.x, centre.y, 343, 0, true);
  DrawTextOnArc(letters, ringText, "GROWN FROM CODE", centre.x, centre.y, 378, kTau * 0.5f, false);
  for (size_t i = 0; i < letters.values.size(); ++i)
    colour.pixels[i] = Mix(colour.pixels[i], Hex(0xFFE9A8), letters.values[i]);
  // Eight-point star: long rays on the axes, short ones between, each ray
  // split along its spine into a lit and a shaded half.
  for (int i = 0; i < 8; ++i) {
    const float a = kTau * i / 8 - kTau / 4;
    const float length = (i % 2 == 0) ? 280 : 190;
    const float halfWidth = kTau / 16;
    const Point tip{centre.x + std::cos(a) * length, centre.y + std::sin(a) * length};
    const Point left{centre.x + std::cos(a - halfWidth) * 62,
                     centre.y + std::sin(a - halfWidth) * 62};
    const Point right{centre.x + std::cos(a + halfWidth) * 62,
                      centre.y + std::sin(a + halfWidth) * 62};
    const bool major = i % 2 == 0;
    const Rgb lit = major ? Hex(0xFFF4D0) : Hex(0xE0E8F8),
              shade = major ? Hex(0xB07A20) : Hex(0x6878A0);
    // Which half faces the light (upper left) decides its tone.
    const float facing = std::cos(a - halfWidth * 0.5f + kTau * 0.375f);
    Facet(silhouette, colour, centre, left, tip, 0.0f, facing > 0 ? lit : lit * 0.8f, shade,
          a + kTau / 4);
    Facet(silhouette, colour, centre, tip, right, 0.0f, facing > 0 ? shade * 1.2f : shade,
          shade * 0.8f, a - kTau / 4);
  }
  // Centre boss with the initial cut out of it.
  Plane boss(kSize, kSize);
  FillRing(boss, centre.x, centre.y, 78, 0);
  Plane initial(kSize, kSize);
  const TextStyle initialStyle{FontFace::SerifBold, 120, 0};
  DrawText(initial, initialStyle, "T", centre.x, centre.y + CapHeight(initialStyle) * 0.5f,
           Align::Centre);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float b = boss.at(x, y);
      if (b <= 0) continue;
      const float lightness = Clamp01(0.6f - ((x - centre.x) + (y - centre.y)) / 220.0f);
      colour.at(x, y) = Mix(colour.at(x, y), Mix(Hex(0x8A1830), Hex(0xFF5070), lightness), b);
      silhouette.at(x, y) = std::max(silhouette.at(x, y), b);
      // The letter is a hole: the scene behind shows through it.
      silhouette.at(x, y) = std::min(silhouette.at(x, y), 1.0f - initial.at(x, y));
    }
  return MakeMaskedPair(silhouette, colour, 8.0f, 0.55f);
}
