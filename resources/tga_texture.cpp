// TGA images as GL textures; see tga_texture.h. Decoding is tga_decoder.cpp;
// this file owns the object's fields and the upload.
#include "resources/tga_texture.h"

#include <cstdio>
#include <cstdlib>

#include "resources/resource_report.h"
#include "resources/tga_decoder.h"

namespace {

// Says why a decode failed, naming the file; a record with no bytes at all
// was already reported by the reader (not found, or empty).
void ReportDecodeFailure(const MemoryFile& file, uint64_t size, TgaDecodeStatus status,
                         const TgaImage& image, GLint maxSide) {
  if (file.bytes.empty()) return;
  char reason[160];
  switch (status) {
    case TgaDecodeStatus::Ok: return;
    case TgaDecodeStatus::BadHeader:
      std::snprintf(reason, sizeof reason, "%s",
                    size < kTgaHeaderBytes ? "shorter than a TGA header"
                                           : "not an uncompressed true-colour TGA image");
      break;
    case TgaDecodeStatus::ZeroSize:
      std::snprintf(reason, sizeof reason, "image of %d x %d pixels", image.width, image.height);
      break;
    case TgaDecodeStatus::BadDepth:
      std::snprintf(reason, sizeof reason, "unsupported pixel depth, not 24 or 32 bits");
      break;
    case TgaDecodeStatus::TooLarge:
      std::snprintf(reason, sizeof reason,
                    "%d x %d pixels, larger than %d x %d, %llu MiB or the GL limit of %d",
                    image.width, image.height, kMaxTgaSide, kMaxTgaSide,
                    static_cast<unsigned long long>(kMaxTgaBytes >> 20), maxSide);
      break;
    case TgaDecodeStatus::OutOfMemory:
      std::snprintf(reason, sizeof reason, "out of memory for %d x %d pixels", image.width,
                    image.height);
      break;
  }
  ReportResourceDamaged(file.name, reason);
}

}  // namespace

TgaTexture::~TgaTexture() { ReleasePixels(); }

void TgaTexture::ReleasePixels() {
  std::free(pixels);
  pixels = nullptr;
  sourceKnown = false;
}

bool TgaTexture::LoadTgaTexture(const MemoryFile& file) {
  // A name from an earlier load may belong to a context that no longer
  // exists; a failed load must leave the default texture, not a stale name.
  // The earlier pixels go too, so a failed load never pairs them with new sizes.
  textureName = 0;
  ReleasePixels();

  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);

  const uint8_t* bytes = file.bytes.empty() ? nullptr : file.bytes.data();
  const uint64_t size = file.bytes.size();
  TgaImage image;
  const TgaDecodeStatus status = DecodeTga(bytes, size, maxSide, &image);
  if (status != TgaDecodeStatus::BadHeader) {
    width = image.width;
    height = image.height;
  }
  if (image.bitsPerPixel != 0) bitsPerPixel = image.bitsPerPixel;
  if (status != TgaDecodeStatus::Ok) {
    ReportDecodeFailure(file, size, status, image, maxSide);
    return false;
  }
  pixels = image.pixels;
  // Loaded as before (the missing pixels black), but said.
  if (image.truncated) ReportResourceDamaged(file.name, "pixel data cut short, the rest is black");
  return UploadPixels(file.name);
}

bool TgaTexture::AdoptDecodedImage(const TgaImage& image, const char* name) {
  textureName = 0;
  ReleasePixels();
  width = image.width;
  height = image.height;
  bitsPerPixel = image.bitsPerPixel;
  pixels = image.pixels;
  return UploadPixels(name);
}

bool TgaTexture::UploadPixels(const char* name) {
  // Errors left by earlier calls must not be taken for the upload's.
  while (glGetError() != GL_NO_ERROR) {
  }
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
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, bitsPerPixel == 32 ? GL_RGBA : GL_RGB,
               GL_UNSIGNED_BYTE, pixels);
  glPopClientAttrib();
  const GLenum uploadError = glGetError();
  if (uploadError != GL_NO_ERROR) {
    char reason[64];
    std::snprintf(reason, sizeof reason, "GL refused the upload, error 0x%04x", uploadError);
    ReportResourceDamaged(name, reason);
    // The default texture, not a name without an image.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &textureName);
    textureName = 0;
    ReleasePixels();
    return false;
  }
  return true;
}

bool LoadDataTexture(TgaTexture& texture, const char* name) {
  uint64_t size = 0;
  uint32_t crc = 0;
  const bool fromArchive = dataArchive.ArchiveEntrySignature(name, &size, &crc);
  if (fromArchive && texture.KeepsPixelsOf(size, crc)) {
    return texture.UploadPixels(name);
  }
  const bool loaded = texture.LoadTgaTexture(dataArchive.ReadResource(name));
  texture.sourceKnown = fromArchive && loaded;
  texture.sourceSize = size;
  texture.sourceCrc = crc;
  return loaded;
}
