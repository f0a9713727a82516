// Decoding an uncompressed true-colour TGA image (24 or 32 bits) from bytes in
// memory, without any GL: the part of the texture loader that sees file bytes,
// kept apart so that it can be tested and fuzzed on its own.
//
// Layout as read (18-byte header, little-endian):
//   0 image-ID length (must be 0)   1 colour-map type (must be 0)
//   2 image type (must be 2: uncompressed true colour)
//   3..11 colour-map fields and image origin (not used)
//   12 width (u16)   14 height (u16)   16 pixel depth (24 or 32)
//   17 image descriptor (not used: rows stay in file order)
// Pixel data follows at offset 18, BGR or BGRA; the decoder returns RGB or
// RGBA. Pixels a truncated file lacks are zero (and the image says so).
#pragma once
#include <cstdint>

constexpr int kTgaHeaderBytes = 18;

// The largest image decoded, whatever GL would take: a few bytes of header
// must not make the program allocate and keep a gigabyte.
constexpr int32_t kMaxTgaSide = 8192;
constexpr uint64_t kMaxTgaBytes = uint64_t{256} << 20;

enum class TgaDecodeStatus {
  Ok,
  BadHeader,  // fewer than 18 bytes, or not an uncompressed true-colour image
  ZeroSize,   // width or height 0 (both parsed)
  BadDepth,   // pixel depth other than 24 or 32 (size parsed)
  TooLarge,   // a side longer than maxSide or kMaxTgaSide, or more than
              // kMaxTgaBytes decoded; nothing allocated
  OutOfMemory,
};

struct TgaImage {
  uint8_t* pixels = nullptr;  // malloc; width * height * bitsPerPixel / 8 bytes
  int32_t width = 0;          // set from BadHeader on
  int32_t height = 0;
  int32_t bitsPerPixel = 0;  // set only when the depth is valid
  bool truncated = false;    // Ok, but the file ended before the last pixel
};

// Decodes size bytes at bytes into image. A side longer than maxSide (the GL
// implementation's maximum texture size) or than the ceilings above is
// refused before allocating; the
// caller owns image->pixels afterwards (null unless Ok).
TgaDecodeStatus DecodeTga(const uint8_t* bytes, uint64_t size, int32_t maxSide, TgaImage* image);
