// Helpers for the content checks: the names the show reads, and images read
// from the generated archive through the show's own reader and decoder.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "resources/data_archive.h"
#include "resources/data_files.h"
#include "resources/tga_decoder.h"

namespace content {

// The 26 scene images in load order, then the four the effects load.
inline const std::vector<std::string>& ImageNames() {
  static const std::vector<std::string> names = {
      "BG.tga",        "stone.tga",    "stig1.tga",    "stigmask.tga",   "marmor.tga",
      "ai.tga",        "introtxt.tga", "phil1.tga",    "phil2.tga",      "starttxt.tga",
      "pyrtex.tga",    "pyrtex2.tga",  "pyrtex3.tga",  "eye.tga",        "hus.tga",
      "hvit.tga",      "cred.tga",     "onezero.tga",  "veitex.tga",     "stjerne.tga",
      "colors.tga",    "wtfc1.tga",    "wtfcmask.tga", "coolscroll.tga", "credmask.tga",
      "endscroll.tga", "clouds.tga",   "Particle.tga", "dot.tga"};
  return names;
}

inline std::string ArchivePath() {
  return std::string(TESSALINE_DATA_DIR) + "/" + kDataArchiveFileName;
}
inline std::string ModelPath() {
  return std::string(TESSALINE_DATA_DIR) + "/" + kFigureModelFileName;
}

// The archive opened once for the whole run; the scratch working directory
// holds no loose images, so every read comes from it.
inline DataArchive& Archive() {
  static DataArchive archive;
  static bool opened = archive.OpenArchive(ArchivePath().c_str());
  (void)opened;
  return archive;
}

// A decoded image: RGB(A) rows in file order (row 0 is the picture's bottom).
struct Picture {
  int width = 0, height = 0, channels = 0;
  std::vector<uint8_t> header;  // the 18 header bytes as stored
  std::vector<uint8_t> pixels;
  std::array<int, 3> At(int x, int rowFromBottom) const {
    const uint8_t* p = &pixels[(size_t(rowFromBottom) * width + x) * channels];
    return {p[0], p[1], p[2]};
  }
  int Brightest(int x, int row) const {
    const auto c = At(x, row);
    return std::max(c[0], std::max(c[1], c[2]));
  }
};

inline bool ReadPicture(const std::string& name, Picture* out) {
  const MemoryFile file = Archive().ReadResource(name.c_str());
  if (file.bytes.empty()) return false;
  TgaImage image;
  const bool ok =
      DecodeTga(file.bytes.data(), file.bytes.size(), 4096, &image) == TgaDecodeStatus::Ok;
  if (ok) {
    out->width = image.width;
    out->height = image.height;
    out->channels = image.bitsPerPixel / 8;
    out->header.assign(file.bytes.begin(),
                       file.bytes.begin() + std::min<size_t>(file.bytes.size(), kTgaHeaderBytes));
    out->pixels.assign(image.pixels,
                       image.pixels + size_t(image.width) * image.height * out->channels);
  }
  std::free(image.pixels);
  return ok;
}

}  // namespace content
