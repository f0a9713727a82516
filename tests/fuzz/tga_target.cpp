// Fuzz target: the TGA decoder on arbitrary bytes, with exactly the demo's
// limits (its own ceiling; Mesa's GL limit is above it), so that a header
// asking for more memory than the demo allows is a finding.
#include <cstdint>
#include <cstdlib>

#include "resources/tga_decoder.h"

// Whether the last input was accepted (the corpus replay checks it).
bool fuzzInputAccepted = false;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TgaImage image;
  fuzzInputAccepted = DecodeTga(data, size, kMaxTgaSide, &image) == TgaDecodeStatus::Ok;
  if (fuzzInputAccepted) {
    // The first and last byte of each row, so that a buffer shorter than its
    // size shows up without summing a quarter gigabyte per run.
    const uint64_t row = uint64_t(image.width) * (image.bitsPerPixel / 8);
    if (row * image.height > kMaxTgaBytes) __builtin_trap();
    volatile uint8_t sum = 0;
    for (uint64_t y = 0; y < uint64_t(image.height); ++y)
      sum = sum + image.pixels[y * row] + image.pixels[y * row + row - 1];
  } else if (image.pixels) {
    __builtin_trap();  // a failed decode must not hand out a buffer
  }
  std::free(image.pixels);
  return 0;
}
