// FreeType label drawing; see label_text.h.
#include "tools/capture/label_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

const char* const kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

FT_Library library = nullptr;
FT_Face face = nullptr;

// Decodes UTF-8 into code points; a broken sequence becomes '?'.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    char32_t code = length == 1 ? c : c & (0x7F >> length);
    for (int j = 1; j < length; ++j) code = (code << 6) | (text[i + j] & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

}  // namespace

bool OpenLabelFont(std::string* error) {
  if (face) return true;
  if (FT_Init_FreeType(&library) != 0) {
    *error = "FreeType cannot start";
    return false;
  }
  for (const char* path : kFontPaths) {
    if (FT_New_Face(library, path, 0, &face) == 0) return true;
  }
  face = nullptr;
  FT_Done_FreeType(library);
  library = nullptr;
  *error = "no DejaVu Sans font found (Debian package fonts-dejavu-core)";
  return false;
}

void CloseLabelFont() {
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(library);
  face = nullptr;
  library = nullptr;
}

int LabelWidth(const std::string& text, int pixelHeight) {
  if (!face) return 0;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight));
  long width = 0;
  for (char32_t code : DecodeUtf8(text)) {
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x >> 6;
  }
  return static_cast<int>(width);
}

void DrawLabel(RgbImage* image, int x, int baselineY, const std::string& text, int pixelHeight,
               const uint8_t colour[3]) {
  if (!face) return;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight));
  int penX = x;
  for (char32_t code : DecodeUtf8(text)) {
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    const int left = penX + glyph->bitmap_left;
    const int top = baselineY - glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const int y = top + static_cast<int>(row);
      if (y < 0 || y >= image->height) continue;
      for (unsigned col = 0; col < bitmap.width; ++col) {
        const int px = left + static_cast<int>(col);
        if (px < 0 || px >= image->width) continue;
        const int alpha =
            bitmap.buffer[static_cast<int>(row) * bitmap.pitch + static_cast<int>(col)];
        uint8_t* p = &image->pixels[(static_cast<size_t>(y) * image->width + px) * 3];
        for (int c = 0; c < 3; ++c)
          p[c] = static_cast<uint8_t>((colour[c] * alpha + p[c] * (255 - alpha) + 127) / 255);
      }
    }
    penX += static_cast<int>(glyph->advance.x >> 6);
  }
}
