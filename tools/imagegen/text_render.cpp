// FreeType glyph rendering into coverage planes, with kerning and tracking.
#include "tools/imagegen/text_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Directory joined to each file name by InitFonts; faces are opened only from this fixed path.
const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Debian splits DejaVu in two: the book faces are in fonts-dejavu-core, the
// italic, extra-light and condensed ones in fonts-dejavu-extra.
struct FontFile {
  const char* name;
  const char* package;
};
// UseFace indexes this table by int(style.face), so its order must match the FontFace enumerators;
// the package name appears only in the error message when a file fails to open.
const FontFile kFontFiles[] = {{"DejaVuSerif.ttf", "fonts-dejavu-core"},
                               {"DejaVuSerif-Bold.ttf", "fonts-dejavu-core"},
                               {"DejaVuSerif-Italic.ttf", "fonts-dejavu-extra"},
                               {"DejaVuSans.ttf", "fonts-dejavu-core"},
                               {"DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
                               {"DejaVuSans-ExtraLight.ttf", "fonts-dejavu-extra"},
                               {"DejaVuSansCondensed.ttf", "fonts-dejavu-extra"},
                               {"DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra"},
                               {"DejaVuSansMono.ttf", "fonts-dejavu-core"},
                               {"DejaVuSansMono-Bold.ttf", "fonts-dejavu-core"}};
constexpr int kFaceCount = int(sizeof(kFontFiles) / sizeof(kFontFiles[0]));

// Set by InitFonts and released by DoneFonts; the functions below read the faces with no null
// check, so InitFonts must have succeeded first.
FT_Library library = nullptr;
FT_Face faces[kFaceCount] = {};

// Sizes the shared face on every call, so each call overwrites the size a previous style set. Size
// is in 26.6 fixed point at 72 dpi, where a point equals a pixel: a pixelSize of 12.5 becomes 800.
FT_Face UseFace(const TextStyle& style) {
  FT_Face face = faces[int(style.face)];
  FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(style.pixelSize * 64)), 72, 72);
  return face;
}

// Decodes without validation: the lead byte sets how many continuation bytes follow, each adds its
// low six bits, and a sequence cut off at the end yields a partial code point. Bytes below 0xC0
// pass through as they are. Example: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    uint32_t cp = c;
    int extra = 0;
    if (c >= 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    }
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (s[i] & 0x3F);
    out.push_back(cp);
  }
  return out;
}

// Walks the glyphs, calling visit(glyphIndex, penX in 26.6) for each.
template <typename Visit>
float LayOut(FT_Face face, const TextStyle& style, const std::string& utf8, Visit visit) {
  FT_Pos pen = 0;
  FT_UInt previous = 0;
  // Tracking rounded to 26.6 units: 1.5 px becomes 96.
  const FT_Pos tracking = FT_Pos(std::lround(style.tracking * 64));
  for (uint32_t cp : DecodeUtf8(utf8)) {
    const FT_UInt glyph = FT_Get_Char_Index(face, cp);
    // Kerning needs both glyph indices non-zero, so a character the face lacks neither kerns nor
    // is kerned against.
    if (previous && glyph && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &kern);
      pen += kern.x;
    }
    // visit receives the pen before this glyph's advance, which is the glyph's origin.
    visit(glyph, pen);
    // The glyph is loaded again after visit, so the advance comes from a fresh load; a glyph that
    // fails to load adds no advance.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) == 0)
      pen += face->glyph->advance.x + tracking;
    previous = glyph;
  }
  // Tracking was added after every glyph, so the last glyph's share is removed. Example: two
  // glyphs with 10 px advances and tracking 2 end at pen 24 and measure 22.
  return float(pen - (pen > 0 ? tracking : 0)) / 64.0f;
}

}  // namespace

// On failure, the library and any faces already opened stay open until DoneFonts releases them.
bool InitFonts() {
  if (FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "imagegen: FreeType did not initialise\n");
    return false;
  }
  for (int i = 0; i < kFaceCount; ++i) {
    const std::string path = std::string(kFontDir) + kFontFiles[i].name;
    if (FT_New_Face(library, path.c_str(), 0, &faces[i]) != 0) {
      std::fprintf(stderr, "imagegen: cannot open font %s (install %s)\n", path.c_str(),
                   kFontFiles[i].package);
      return false;
    }
  }
  return true;
}

// Each handle is nulled after release, so a second call does nothing.
void DoneFonts() {
  for (FT_Face& face : faces) {
    if (face) FT_Done_Face(face);
    face = nullptr;
  }
  if (library) FT_Done_FreeType(library);
  library = nullptr;
}

float MeasureText(const TextStyle& style, const std::string& utf8) {
  FT_Face face = UseFace(style);
  // The visitor does nothing; only the returned width is needed.
  return LayOut(face, style, utf8, [](FT_UInt, FT_Pos) {});
}

float CapHeight(const TextStyle& style) {
  FT_Face face = UseFace(style);
  // Height of the top of 'H' above the baseline, converted from 26.6; if 'H' cannot be loaded, 0.7
  // of the size is used instead.
  if (FT_Load_Char(face, 'H', FT_LOAD_NO_HINTING) != 0) return style.pixelSize * 0.7f;
  return float(face->glyph->metrics.horiBearingY) / 64.0f;
}

void DrawText(Plane& coverage, const TextStyle& style, const std::string& utf8, float x,
              float baseline, Align align, Edge edge) {
  FT_Face face = UseFace(style);
  const float width = MeasureText(style, utf8);
  face = UseFace(style);
  float left = x;
  // Alignment uses the measured advance width, not the inked extent.
  if (align == Align::Centre) left = x - width * 0.5f;
  if (align == Align::Right) left = x - width;
  // Whole-pixel origin plus a sub-pixel shift of the outline keeps the
  // rendering exact and reproducible.
  const float originX = std::floor(left), originY = std::floor(baseline);
  // Fractional part of the left edge in 64ths: left 10.3 gives an origin of 10 and subX 19.
  const FT_Pos subX = FT_Pos(std::lround((left - originX) * 64));
  const FT_Pos subY = FT_Pos(std::lround((baseline - originY) * 64));
  LayOut(face, style, utf8, [&](FT_UInt glyph, FT_Pos pen) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    // Only the sub-pixel part moves the outline, and whole pixels go into gx. The y shift is
    // negated because outline y points up while bitmap rows run down.
    const FT_Pos shiftX = (pen + subX) & 63, shiftY = -(subY & 63);
    FT_Outline_Translate(&slot->outline, shiftX, shiftY);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    // Example: pen 650 plus subX 19 is 669, which is 10 whole pixels here and a 29/64 shift of the
    // outline.
    const int gx = int(originX) + int((pen + subX) >> 6) + slot->bitmap_left;
    const int gy = int(originY) - slot->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      int y = gy + int(row);
      // The double modulo maps negative positions into range, for rows here and columns below: -3
      // in a height of 100 becomes 97.
      if (edge == Edge::Wrap) y = ((y % coverage.height) + coverage.height) % coverage.height;
      if (y < 0 || y >= coverage.height) continue;
      for (unsigned col = 0; col < bm.width; ++col) {
        int px = gx + int(col);
        if (edge == Edge::Wrap) px = ((px % coverage.width) + coverage.width) % coverage.width;
        if (px < 0 || px >= coverage.width) continue;
        const float v = bm.buffer[row * bm.pitch + col] / 255.0f;
        float& dst = coverage.at(px, y);
        // Coverage adds and clamps at 1, so overlapping glyphs never exceed full coverage.
        dst = dst + v > 1.0f ? 1.0f : dst + v;
      }
    }
  });
}
