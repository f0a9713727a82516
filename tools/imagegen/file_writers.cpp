// TGA and PNG encoding and the ZIP archive writer (minizip's zip.h over zlib).
#include "tools/imagegen/file_writers.h"

#include <minizip/zip.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>

// Clamps to 0..1, scales to 0..255 and rounds to nearest: 0.5 scales to 127.5, which lround takes
// to 128.
static uint8_t ToByte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

Bytes EncodeTga(const Image& image) {
  const bool alpha = image.HasAlpha();
  const int bpp = alpha ? 4 : 3;
  // The 18-byte header has every unset field left zero, followed by bpp bytes per pixel, so a 4 ×
  // 2 image with alpha takes 18 + 32 = 50 bytes.
  Bytes out(18 + size_t(image.width) * image.height * bpp);
  out[2] = 2;  // uncompressed true colour
  // Width and height are 16-bit little-endian fields, low byte first: a width of 300 is stored as
  // 44, 1.
  out[12] = uint8_t(image.width & 255);
  out[13] = uint8_t(image.width >> 8);
  out[14] = uint8_t(image.height & 255);
  out[15] = uint8_t(image.height >> 8);
  out[16] = uint8_t(bpp * 8);
  out[17] = alpha ? 8 : 0;  // alpha bits; origin bits 0 = bottom-left
  size_t o = 18;
  // Rows go out from the image's last row back to row 0, matching the bottom-left origin in byte
  // 17, while pixels within a row stay left to right.
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.at(x, y);
      // TGA stores each pixel as blue, green, red, then alpha when present.
      out[o++] = ToByte(p.b);
      out[o++] = ToByte(p.g);
      out[o++] = ToByte(p.r);
      if (alpha) out[o++] = ToByte(image.alpha.at(x, y));
    }
  }
  return out;
}

bool WritePng(const std::string& path, const Image& image) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "imagegen: cannot write %s\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // setjmp returns zero now and nonzero when libpng jumps back after an error in a later png call
  // in this function, so this one branch cleans up after both failed creation and failed encoding.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::fprintf(stderr, "imagegen: PNG encoding failed for %s\n", path.c_str());
    return false;
  }
  png_init_io(png, file);
  const bool alpha = image.HasAlpha();
  const int channels = alpha ? 4 : 3;
  png_set_IHDR(png, info, image.width, image.height, 8,
               alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One buffer is refilled for every row, and rows go out from y = 0 down, the opposite order to
  // EncodeTga.
  Bytes row(size_t(image.width) * channels);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.at(x, y);
      uint8_t* out = &row[size_t(x) * channels];
      out[0] = ToByte(p.r);
      out[1] = ToByte(p.g);
      out[2] = ToByte(p.b);
      if (alpha) out[3] = ToByte(image.alpha.at(x, y));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes are flushed on close, so a write error can first show up here.
  return std::fclose(file) == 0;
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "imagegen: cannot write %s\n", path.c_str());
    return false;
  }
  // The short-write check is taken before closing so that the file is closed on both paths;
  // success needs a full write and a clean close.
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

bool WriteZipArchive(const std::string& path, const std::vector<ArchiveEntry>& entries) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) {
    std::fprintf(stderr, "imagegen: cannot create %s\n", path.c_str());
    return false;
  }
  bool ok = true;
  for (const ArchiveEntry& entry : entries) {
    zip_fileinfo info = {};
    // A fixed date (local time fields, DOS resolution) keeps the archive identical on every build.
    info.tmz_date.tm_year = 2026;
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    if (zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                            Z_DEFLATED, Z_DEFAULT_COMPRESSION) != ZIP_OK ||
        zipWriteInFileInZip(zip, entry.bytes.data(), unsigned(entry.bytes.size())) != ZIP_OK ||
        zipCloseFileInZip(zip) != ZIP_OK) {
      std::fprintf(stderr, "imagegen: writing %s into %s failed\n", entry.name.c_str(),
                   path.c_str());
      // The first failing entry stops the loop, and the archive is still closed below.
      ok = false;
      break;
    }
  }
  // Closing writes the archive's central directory, so a failure here fails the whole archive even
  // when every entry went in.
  if (zipClose(zip, nullptr) != ZIP_OK) ok = false;
  return ok;
}
