// TGA images as GL textures; see tga_texture.h. Decoding is tga_decoder.cpp;
// this file owns the object's fields and the upload.
#include "resources/tga_texture.h"

#include <cstdlib>

#include "resources/tga_decoder.h"

TgaTexture::~TgaTexture() { ReleasePixels(); }

void TgaTexture::ReleasePixels() {
  std::free(pixels);
  pixels = nullptr;
  sourceKnown = false;
}

bool TgaTexture::LoadTgaTexture(MemoryFile file) {
  // A name from an earlier load may belong to a context that no longer
  // exists; a failed load must leave the default texture, not a stale name.
  // The earlier pixels go too, so a failed load never pairs them with new sizes.
  textureName = 0;
  ReleasePixels();

  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);

  const uint8_t* bytes = nullptr;
  uint64_t size = 0;
  if (file.data && file.position >= 0 && file.position < file.size) {
    bytes = file.data + file.position;
    size = static_cast<uint64_t>(file.size - file.position);
  }
  TgaImage image;
  const TgaDecodeStatus status = DecodeTga(bytes, size, maxSide, &image);
  if (status != TgaDecodeStatus::BadHeader) {
    width = image.width;
    height = image.height;
  }
  if (image.bitsPerPixel != 0) bitsPerPixel = image.bitsPerPixel;
  if (status != TgaDecodeStatus::Ok) return false;
  pixels = image.pixels;
  UploadPixels();
  return true;
}

void TgaTexture::UploadPixels() {
  glGenTextures(1, &textureName);
  glBindTexture(GL_TEXTURE_2D, textureName);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Rows are tightly packed; GL's default 4-byte row alignment would read
  // past the buffer for 24-bit images whose row length is not a multiple of 4.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  // GL_RGB8 for both depths: a 32-bit image's alpha is dropped.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0,
               bitsPerPixel == 32 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, pixels);
  glPopClientAttrib();
}

bool LoadDataTexture(TgaTexture& texture, const char* name) {
  uint64_t size = 0;
  uint32_t crc = 0;
  const bool fromArchive = dataArchive.ArchiveEntrySignature(name, &size, &crc);
  if (fromArchive && texture.pixels && texture.sourceKnown && texture.sourceSize == size &&
      texture.sourceCrc == crc) {
    texture.UploadPixels();
    return true;
  }
  MemoryFile file = dataArchive.ReadResource(name);
  const bool loaded = texture.LoadTgaTexture(file);
  ReleaseMemoryFile(file);
  texture.sourceKnown = fromArchive && loaded;
  texture.sourceSize = size;
  texture.sourceCrc = crc;
  return loaded;
}
