// PNG writing through libpng, via a temporary name; see png_file.h.
#include "tools/capture/png_file.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/capture/output_file.h"

namespace {

// Writes the picture to an open file; false on any libpng or I/O error.
bool EncodePng(FILE* file, const RgbImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by longjmp; nothing with a destructor lives between
  // here and the calls that can jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePngFile(const std::string& path, const RgbImage& image, std::string* error) {
  const std::string partial = PartialOutputName(path);
  const int fd = CreatePartialFile(partial, path, error);
  if (fd < 0) return false;
  FILE* file = fdopen(fd, "wb");
  if (!file) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    close(fd);
    DiscardOutputFile(partial);
    return false;
  }
  const bool encoded = EncodePng(file, image);
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !flushed || !closed) {
    *error = "cannot write " + path + " (disk full?)";
    DiscardOutputFile(partial);
    return false;
  }
  return CommitOutputFile(partial, path, error);
}
