// Builds TGA files in memory for tests: uncompressed true colour, pixels given
// as RGB(A) in file order and written as the format stores them (BGR(A)).
#pragma once
#include <cstdint>
#include <vector>

namespace testfixture {

struct Rgba {
  uint8_t r, g, b, a;
};

// rows: height rows of width pixels, in file order (the first row stored first).
inline std::vector<uint8_t> MakeTga(int width, int height, int bitsPerPixel,
                                    const std::vector<Rgba>& rows, uint8_t descriptor = 0) {
  std::vector<uint8_t> bytes(18, 0);
  bytes[2] = 2;
  bytes[12] = static_cast<uint8_t>(width & 0xFF);
  bytes[13] = static_cast<uint8_t>(width >> 8);
  bytes[14] = static_cast<uint8_t>(height & 0xFF);
  bytes[15] = static_cast<uint8_t>(height >> 8);
  bytes[16] = static_cast<uint8_t>(bitsPerPixel);
  bytes[17] = descriptor;
  for (const Rgba& p : rows) {
    bytes.push_back(p.b);
    bytes.push_back(p.g);
    bytes.push_back(p.r);
    if (bitsPerPixel == 32) bytes.push_back(p.a);
  }
  return bytes;
}

// A width x height image of one colour.
inline std::vector<uint8_t> MakeSolidTga(int width, int height, int bitsPerPixel, Rgba colour) {
  return MakeTga(width, height, bitsPerPixel,
                 std::vector<Rgba>(static_cast<size_t>(width) * height, colour));
}

}  // namespace testfixture
