// The two title pictures that the shard field cuts up: the name of the show
// and the intro line, light on black over a faint triangle lattice, so that
// every drifting shard carries some light even away from the letters.
#include <cmath>

#include "tools/imagegen/noise.h"
#include "tools/imagegen/painters.h"

namespace {

constexpr int kSize = 1024;

// The lattice backdrop: dim, uneven, fading towards the corners.
void AddLatticeBackdrop(Image& image, Rgb tint, uint32_t seed) {
  // The lattice plane is attenuated in place inside the loop below and added only once the loop
  // has finished.
  Plane lattice = TriangleLattice(kSize, kSize, 72.0f, 1.6f, seed);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Pixel-centre coordinates measured from the picture's centre, so both run from just above
      // -0.5 to just below 0.5.
      const float u = (x + 0.5f) / kSize - 0.5f, v = (y + 0.5f) / kSize - 0.5f;
      // Gaussian falloff from the centre: 1 in the middle, exp(-1.25) ≈ 0.29 at the middle of an
      // edge and exp(-2.5) ≈ 0.08 in a corner.
      const float fall = std::exp(-(u * u + v * v) * 5.0f);
      // Offsetting the seed gives the cloud, the haze and the lattice separate noise patterns from
      // one caller seed.
      const float cloud = 0.55f + 0.45f * Fbm(u * 3.0f, v * 3.0f, 0, 4, seed + 5);
      lattice.at(x, y) *= fall * cloud;
      // A soft nebula under the lines.
      const float haze = std::max(0.0f, Fbm(u * 2.2f + 7, v * 2.2f, 0, 5, seed + 9)) * fall;
      image.at(x, y) = image.at(x, y) + tint * (haze * 0.22f);
    }
  AddTinted(image, lattice, tint, 0.5f);
}

// A horizontal streak of light through (cx, cy), brightest in the middle.
void AddStreak(Image& image, float cy, float halfLength, float thickness, Rgb colour) {
  // The streak is always centred horizontally at kSize / 2; the caller chooses only its row cy.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f - kSize * 0.5f) / halfLength, dy = (y + 0.5f - cy) / thickness;
      // There is no cutoff, so every pixel gets some light. One halfLength from the centre the
      // weight is exp(-2) ≈ 0.14, and one thickness above or below cy it is exp(-1) ≈ 0.37.
      const float v = std::exp(-dx * dx * 2.0f) * std::exp(-dy * dy);
      image.at(x, y) = image.at(x, y) + colour * v;
    }
}

// Font size at which the text spans the given width.
float FitSize(TextStyle style, const std::string& text, float width) {
  style.pixelSize = 100;
  // Measures once at 100 px and scales linearly. For example, a text 430 px wide at 100 px gets
  // 200 px for a target width of 860.
  return 100 * width / MeasureText(style, text);
}

}  // namespace

Image PaintStartText() {
  Image image(kSize, kSize);
  // The backdrop goes in first so that the streaks and text are added on top of it.
  AddLatticeBackdrop(image, Hex(0x2A5BD0), 101);
  const float baseline = 560;
  // Both streaks sit 18 px below the baseline: a long thin bright one and a short thick dim one.
  AddStreak(image, baseline + 18, 420, 2.2f, Hex(0x7FD8FF) * 0.9f);
  AddStreak(image, baseline + 18, 160, 9.0f, Hex(0x3C7BFF) * 0.35f);

  const std::string title = "TESSALINE";
  TextStyle titleStyle{FontFace::SansLight, 0, 26};
  // The zero pixel size in the style's initialiser is only a placeholder until FitSize replaces it
  // here.
  titleStyle.pixelSize = FitSize(titleStyle, title, 860);
  Plane titleCover(kSize, kSize);
  DrawText(titleCover, titleStyle, title, kSize * 0.5f, baseline, Align::Centre);
  const float cap = CapHeight(titleStyle);
  Plane thick = Dilate(titleCover, 2.0f);
  AddGlowingCoverage(image, thick, {}, Hex(0x2F8CFF), 26, 0.9f);
  AddGradientCoverage(image, titleCover, Hex(0xFFFFFF), Hex(0x8FD0FF), baseline - cap, baseline);

  TextStyle small{FontFace::SerifItalic, 38, 1.5f};
  Plane line(kSize, kSize);
  DrawText(line, small, "a real-time journey in fifteen scenes", kSize * 0.5f, baseline + 92,
           Align::Centre);
  AddGlowingCoverage(image, line, Hex(0xFFE2B0), Hex(0xFF9A40), 8, 0.5f);

  TextStyle tiny{FontFace::Sans, 22, 9};
  Plane top(kSize, kSize);
  DrawText(top, tiny, "PRESENTED IN 800 \xC3\x97 600", kSize * 0.5f, baseline - cap - 70,
           Align::Centre);
  AddGlowingCoverage(image, top, Hex(0xA8C8FF), Hex(0x3060FF), 6, 0.4f);

  // Tone mapping runs before AlphaFromLight, so the alpha comes from the rolled-off values.
  ToneMap(image, 0.75f);
  AlphaFromLight(image);
  return image;
}

Image PaintIntroText() {
  Image image(kSize, kSize);
  AddLatticeBackdrop(image, Hex(0xC0602A), 202);

  const std::string leadLine = "nothing you will see here was drawn by hand";
  TextStyle lead{FontFace::SerifItalic, 0, 1};
  lead.pixelSize = FitSize(lead, leadLine, 800);
  Plane leadCover(kSize, kSize);
  // The three lines stack on baselines 440, 560 and 650.
  DrawText(leadCover, lead, leadLine, kSize * 0.5f, 440, Align::Centre);
  AddGlowingCoverage(image, leadCover, Hex(0xFFE8C8), Hex(0xFF8030), 10, 0.5f);

  const std::string big = "GROWN FROM CODE";
  TextStyle bigStyle{FontFace::SansLight, 0, 14};
  bigStyle.pixelSize = FitSize(bigStyle, big, 880);
  Plane bigCover(kSize, kSize);
  const float baseline = 560;
  DrawText(bigCover, bigStyle, big, kSize * 0.5f, baseline, Align::Centre);
  AddGlowingCoverage(image, Dilate(bigCover, 2.0f), {}, Hex(0xFF7A20), 22, 0.8f);
  AddGradientCoverage(image, bigCover, Hex(0xFFFFFF), Hex(0xFFC070), baseline - CapHeight(bigStyle),
                      baseline);

  TextStyle list{FontFace::Sans, 26, 12};
  Plane listCover(kSize, kSize);
  DrawText(listCover, list, "STONE \xC2\xB7 MARBLE \xC2\xB7 LIGHT \xC2\xB7 SOUND", kSize * 0.5f,
           650, Align::Centre);
  AddGlowingCoverage(image, listCover, Hex(0xFFD8A0), Hex(0xFF6020), 6, 0.4f);

  ToneMap(image, 0.75f);
  AlphaFromLight(image);
  return image;
}
