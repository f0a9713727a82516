// The credits: the masked credits panel over the cube lattice, and the end
// scroller. The end scroller moves up by only 0.64 of its height over its
// scene while the middle 79 % of it is in view, and it wraps: the top half
// (the title block) is seen at the start and comes round again at the end,
// the credits in the lower half pass through once in between.
#include <algorithm>
#include <cmath>

#include "tools/imagegen/noise.h"
#include "tools/imagegen/painters.h"

namespace {

constexpr int kSize = 1024;

struct CreditLine {
  TextStyle style;
  const char* text;
  float baseline;
  Rgb top, bottom;  // vertical gradient over the letters
};

// Accumulates lines into a shared coverage plane and a colour image whose
// colour is the line's gradient wherever its letters are.
void SetLines(Plane& silhouette, Image& colour, const CreditLine* lines, int count) {
  for (int i = 0; i < count; ++i) {
    const CreditLine& l = lines[i];
    Plane cover(kSize, kSize);
    DrawText(cover, l.style, l.text, kSize * 0.5f, l.baseline, Align::Centre);
    const float cap = CapHeight(l.style);
    for (int y = 0; y < kSize; ++y) {
      const Rgb c = Mix(l.top, l.bottom, Clamp01((y - (l.baseline - cap)) / std::max(cap, 1.0f)));
      for (int x = 0; x < kSize; ++x) {
        const float a = cover.at(x, y);
        if (a <= 0) continue;
        colour.at(x, y) = Mix(colour.at(x, y), c, a);
        silhouette.at(x, y) = std::min(1.0f, silhouette.at(x, y) + a);
      }
    }
  }
}

}  // namespace

MaskedPair PaintCredits() {
  Plane silhouette(kSize, kSize);
  Image colour(kSize, kSize);
  const Rgb roleTop = Hex(0x9FF4FF), roleBottom = Hex(0x38A8FF);
  const Rgb nameTop = Hex(0xFFFBEF), nameBottom = Hex(0xFFB347);
  const CreditLine lines[] = {
      {{FontFace::SansBold, 34, 16}, "CODE", 300, roleTop, roleBottom},
      {{FontFace::SerifBold, 104, 2}, "Tessaline", 405, nameTop, nameBottom},
      {{FontFace::SansBold, 34, 16}, "GRAPHICS", 505, roleTop, roleBottom},
      {{FontFace::SerifBold, 104, 2}, "Tessaline", 610, nameTop, nameBottom},
      {{FontFace::SansBold, 34, 16}, "MUSIC", 710, roleTop, roleBottom},
      {{FontFace::SerifBold, 104, 2}, "Tessaline", 815, nameTop, nameBottom},
  };
  SetLines(silhouette, colour, lines, int(sizeof(lines) / sizeof(lines[0])));
  return MakeMaskedPair(silhouette, colour, 7.0f, 0.65f);
}

Image PaintEndScroll() {
  Image image(kSize, kSize);
  Plane silhouette(kSize, kSize);
  Image colour(kSize, kSize);
  const Rgb headTop = Hex(0x8FE8FF), headBottom = Hex(0x4088FF);
  const Rgb bodyTop = Hex(0xFFF6E8), bodyBottom = Hex(0xFFC890);
  const TextStyle head{FontFace::Sans, 26, 12};
  const TextStyle body{FontFace::Serif, 36, 0.5f};
  const CreditLine lines[] = {
      // Title block: in view when the scene opens, and again as it closes.
      {{FontFace::SansLight, 120, 22}, "TESSALINE", 330, Hex(0xFFFFFF), Hex(0x9AD8FF)},
      {{FontFace::SerifItalic, 46, 1}, "thank you for watching", 410, Hex(0xFFE6C0), Hex(0xFFB070)},
      // Credits block: passes through once.
      {head, "CODE \xC2\xB7 GRAPHICS \xC2\xB7 MUSIC", 640, headTop, headBottom},
      {body, "Tessaline", 690, bodyTop, bodyBottom},
      {head, "MADE WITH", 770, headTop, headBottom},
      {body, "C++, OpenGL, SDL2, zlib and FreeType", 820, bodyTop, bodyBottom},
      {head, "GREETINGS", 900, headTop, headBottom},
      {body, "to every group, coder, musician and", 950, bodyTop, bodyBottom},
      {body, "pixel artist who keeps the scene alive", 995, bodyTop, bodyBottom},
  };
  SetLines(silhouette, colour, lines, int(sizeof(lines) / sizeof(lines[0])));
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = colour.pixels[i] * silhouette.values[i];
  Plane halo = silhouette;
  BlurPlane(halo, 10, Edge::Wrap);
  AddTinted(image, halo, Hex(0x3070FF), 0.45f);
  // A fading rule under the title.
  Plane rule(kSize, kSize);
  DrawLine(rule, 262, 450, 762, 450, 2.0f);
  for (int x = 0; x < kSize; ++x) {
    const float fade = std::sin(Clamp01((x - 262) / 500.0f) * 3.14159265f);
    for (int y = 446; y <= 454; ++y) rule.at(x, y) *= fade;
  }
  AddGlowingCoverage(image, rule, Hex(0xA0D8FF), Hex(0x4080FF), 6, 0.6f);
  ToneMap(image, 0.8f);
  return image;
}
