// Byte encoders and file output for the generator: TGA images, the PNG
// contact sheet, the ZIP archive with fixed timestamps.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/imagegen/raster.h"

using Bytes = std::vector<uint8_t>;

// Uncompressed true-colour TGA (type 2), no image-ID field, no colour map,
// bottom-left origin: the first stored row is the picture's bottom row.
// 32 bits when the image has an alpha plane, else 24.
Bytes EncodeTga(const Image& image);

// 8-bit PNG, top row first: RGBA (straight alpha) when the image has an alpha
// plane, else RGB. Returns false with a message on failure.
bool WritePng(const std::string& path, const Image& image);

bool WriteFileBytes(const std::string& path, const Bytes& bytes);

struct ArchiveEntry {
  std::string name;
  Bytes bytes;
};
// Writes a ZIP archive of deflated entries under their bare names, every
// entry stamped with the same fixed date so that the bytes never change.
bool WriteZipArchive(const std::string& path, const std::vector<ArchiveEntry>& entries);
