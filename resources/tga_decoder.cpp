// TGA decoding from memory; see tga_decoder.h.
#include "resources/tga_decoder.h"

#include <cstdlib>
#include <cstring>

#include "resources/byte_reader.h"

TgaDecodeStatus DecodeTga(const uint8_t* bytes, uint64_t size, int32_t maxSide, TgaImage* image) {
  *image = TgaImage{};
  ByteReader reader(bytes, size);

  uint8_t fixedPart[12];
  if (!reader.Read(fixedPart, sizeof fixedPart)) return TgaDecodeStatus::BadHeader;
  // No image-ID field, no colour map, uncompressed true colour: the pixels
  // are read right after the header, so anything else would be misread.
  if (fixedPart[0] != 0 || fixedPart[1] != 0 || fixedPart[2] != 2)
    return TgaDecodeStatus::BadHeader;

  uint16_t width = 0, height = 0;
  uint8_t depth = 0, descriptor = 0;
  if (!reader.ReadU16(&width) || !reader.ReadU16(&height) || !reader.ReadU8(&depth) ||
      !reader.ReadU8(&descriptor))
    return TgaDecodeStatus::BadHeader;
  image->width = width;
  image->height = height;
  if (width == 0 || height == 0) return TgaDecodeStatus::ZeroSize;
  if (depth != 24 && depth != 32) return TgaDecodeStatus::BadDepth;
  image->bitsPerPixel = depth;
  if (width > maxSide || height > maxSide) return TgaDecodeStatus::TooLarge;
  if (width > kMaxTgaSide || height > kMaxTgaSide) return TgaDecodeStatus::TooLarge;

  const uint64_t bytesPerPixel = depth / 8;
  const uint64_t imageBytes = uint64_t{width} * height * bytesPerPixel;
  if (imageBytes > kMaxTgaBytes) return TgaDecodeStatus::TooLarge;
  uint8_t* pixels = static_cast<uint8_t*>(std::malloc(imageBytes));
  if (!pixels) return TgaDecodeStatus::OutOfMemory;
  const uint64_t got = reader.ReadUpTo(pixels, imageBytes);
  // The pixels a truncated file lacks are zero, never stale heap bytes.
  std::memset(pixels + got, 0, imageBytes - got);

  // BGR(A) to RGB(A), over the pixels that arrived (the rest are zero anyway).
  const uint64_t pixelsRead = (got + bytesPerPixel - 1) / bytesPerPixel;
  for (uint64_t i = 0, offset = 0; i < pixelsRead; ++i, offset += bytesPerPixel) {
    const uint8_t blue = pixels[offset];
    pixels[offset] = pixels[offset + 2];
    pixels[offset + 2] = blue;
  }
  image->pixels = pixels;
  image->truncated = got < imageBytes;
  return TgaDecodeStatus::Ok;
}
