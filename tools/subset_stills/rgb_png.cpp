// PNG reading and writing with libpng's simplified API; see rgb_png.h.
#include "tools/subset_stills/rgb_png.h"

#include <png.h>

#include <cmath>
#include <cstring>
#include <limits>

bool WriteRgbPng(const std::string& path, const RgbPicture& picture, std::string* error) {
  png_image image;
  // libpng's simplified API needs a zeroed png_image with only the version set before a write or
  // read begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // Row stride 0 lets libpng derive rows of width * 3 bytes from the format, so the pixels must
  // hold width * height * 3 bytes, top row first.
  if (!png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr)) {
    if (error) *error = "cannot write " + path + ": " + image.message;
    return false;
  }
  return true;
}

bool ReadRgbPng(const std::string& path, RgbPicture* picture, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    if (error) *error = "cannot read " + path + ": " + image.message;
    return false;
  }
  // Asking for RGB before finishing the read makes libpng convert the file's own format, dropping
  // any alpha.
  image.format = PNG_FORMAT_RGB;
  picture->width = static_cast<int>(image.width);
  picture->height = static_cast<int>(image.height);
  // The size is taken after the format is set, so the buffer is width * height * 3 bytes.
  picture->pixels.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, picture->pixels.data(), 0, nullptr)) {
    if (error) *error = "cannot decode " + path + ": " + image.message;
    return false;
  }
  return true;
}

double PeakSignalToNoise(const RgbPicture& a, const RgbPicture& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return -1;
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const double d = static_cast<double>(a.pixels[i]) - b.pixels[i];
    sum += d * d;
  }
  // Equal pictures would divide by a zero mean square.
  if (sum == 0) return std::numeric_limits<double>::infinity();
  const double meanSquare = sum / static_cast<double>(a.pixels.size());
  // A mean squared error of 1 gives 10 * log10(65025), about 48.13 dB.
  return 10.0 * std::log10(255.0 * 255.0 / meanSquare);
}
