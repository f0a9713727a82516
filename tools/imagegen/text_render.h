// Anti-aliased text with FreeType over the DejaVu faces Debian installs.
// Text is drawn as coverage (0..1) into a Plane; callers colour and glow it.
#pragma once
#include <string>

#include "tools/imagegen/raster.h"

enum class FontFace {
  Serif,
  SerifBold,
  SerifItalic,
  Sans,
  SansBold,
  SansLight,
  Condensed,
  CondensedBold,
  Mono,
  MonoBold
};
enum class Align { Left, Centre, Right };

// Loads the faces; returns false with a message on standard error when a
// font file is missing. Must be called once before any text is drawn.
bool InitFonts();
void DoneFonts();

struct TextStyle {
  FontFace face = FontFace::Sans;
  float pixelSize = 32;
  float tracking = 0;  // extra advance between letters, in pixels
};

// Advance width of the text in pixels (kerning and tracking included).
float MeasureText(const TextStyle& style, const std::string& utf8);
// Draws the text with its baseline at y; x is the left edge, centre or right
// edge as align says. Coverage is added (saturating at 1). With Edge::Wrap
// glyphs that leave the plane sideways come back on the other side.
void DrawText(Plane& coverage, const TextStyle& style, const std::string& utf8, float x,
              float baseline, Align align = Align::Left, Edge edge = Edge::Clamp);
// Ascender height above the baseline in pixels, for vertical layout.
float CapHeight(const TextStyle& style);
