// tessaline-psnr A.png B.png: the peak signal-to-noise ratio between two
// pictures of the same size, in dB ("inf" when equal).
#include <cmath>
#include <cstdio>

#include "tools/subset_stills/rgb_png.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tessaline-psnr A.png B.png\n");
    return 2;
  }
  RgbPicture a, b;
  std::string error;
  if (!ReadRgbPng(argv[1], &a, &error) || !ReadRgbPng(argv[2], &b, &error)) {
    std::fprintf(stderr, "tessaline-psnr: %s\n", error.c_str());
    return 1;
  }
  const double psnr = PeakSignalToNoise(a, b);
  if (psnr < 0) {
    std::fprintf(stderr, "tessaline-psnr: the pictures differ in size\n");
    return 1;
  }
  if (std::isinf(psnr)) {
    std::printf("inf\n");
  } else {
    std::printf("%.2f\n", psnr);
  }
  return 0;
}
