// Uncompressed true-colour TGA images (24 or 32 bits) turned into GL textures:
// nearest filtering, internal format GL_RGB8, rows in file order. A file that
// cannot be used (bad header, unsupported type or depth, beyond the size
// ceiling, an upload GL refuses) gives one "File NAME is damaged (...)!" line
// on standard output and no texture; a file cut short loads with its missing
// pixels black and gets the same line.
#pragma once
#include <GL/gl.h>
#include <cstdint>

#include "resources/data_archive.h"
#include "resources/tga_decoder.h"

struct TgaTexture {
  uint8_t* pixels = nullptr;  // decoded image, RGB or RGBA, rows in file order
  int32_t bitsPerPixel = 0;
  int32_t width = 0;
  int32_t height = 0;
  GLuint textureName = 0;  // 0 = none (the default texture is bound instead)

  // The archive entry the pixels were decoded from (size and CRC-32), so a
  // reload in a new context can upload them again instead of decoding the
  // same bytes once more. Unknown for loose files and failed loads.
  bool sourceKnown = false;
  uint64_t sourceSize = 0;
  uint32_t sourceCrc = 0;

  TgaTexture() = default;
  TgaTexture(const TgaTexture&) = delete;
  TgaTexture& operator=(const TgaTexture&) = delete;
  ~TgaTexture();

  // Decodes the file's bytes and uploads them; leaves the new texture bound.
  // Needs a current GL context.
  bool LoadTgaTexture(const MemoryFile& file);

  // Takes over an image decoded elsewhere (status Ok) as LoadTgaTexture would
  // after decoding it, and uploads it. Needs a current GL context.
  bool AdoptDecodedImage(const TgaImage& image, const char* name);

  // A new GL texture from the decoded pixels; leaves it bound. False, with
  // the damaged line naming `name`, the pixels freed and no texture, when GL
  // refuses the upload.
  bool UploadPixels(const char* name);

  // Frees the pixel buffer (the GL texture belongs to the context).
  void ReleasePixels();

  // True when the kept pixels were decoded from the archive entry of this
  // size and CRC-32, so they can be uploaded again as they are.
  bool KeepsPixelsOf(uint64_t size, uint32_t crc) const {
    return pixels && sourceKnown && sourceSize == size && sourceCrc == crc;
  }
};

// Reads the image `name` through dataArchive (a loose file first, then the
// archive), loads it into `texture` and frees the file's bytes: the texture
// keeps its own decoded pixels. When the texture already holds the pixels of
// the same archive entry (same size and CRC-32), they are uploaded again
// without reading or decoding anything. The result of LoadTgaTexture.
bool LoadDataTexture(TgaTexture& texture, const char* name);
