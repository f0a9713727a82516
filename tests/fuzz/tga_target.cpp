// Fuzz target: the TGA decoder on arbitrary bytes. The side limit stands in
// for GL_MAX_TEXTURE_SIZE (kept small so a header cannot ask for gigabytes).
#include <cstdint>
#include <cstdlib>

#include "resources/tga_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TgaImage image;
  if (DecodeTga(data, size, 2048, &image) == TgaDecodeStatus::Ok) {
    // Touch every byte so that a buffer shorter than its size shows up.
    const uint64_t bytes = uint64_t(image.width) * image.height * (image.bitsPerPixel / 8);
    volatile uint8_t sum = 0;
    for (uint64_t i = 0; i < bytes; ++i) sum = sum + image.pixels[i];
  } else if (image.pixels) {
    __builtin_trap();  // a failed decode must not hand out a buffer
  }
  std::free(image.pixels);
  return 0;
}
