// Writes ZIP archives for tests with minizip's zip interface, and damages
// their entries (sizes, CRC) consistently in the local header and the central
// directory, as a lying writer would.
#pragma once
#include <minizip/zip.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testfixture {

struct ZipEntry {
  std::string name;
  std::vector<uint8_t> bytes;
  bool deflate = true;
};

inline bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const ZipEntry& entry : entries) {
    zip_fileinfo info = {};
    ok = ok && zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   entry.deflate ? Z_DEFLATED : 0,
                                   entry.deflate ? Z_DEFAULT_COMPRESSION : 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, entry.bytes.data(),
                                   static_cast<unsigned>(entry.bytes.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

enum class ZipField { Flag, Method, Crc, CompressedSize, UncompressedSize };

// Sets a field of the entry called name in both headers; false if not found.
inline bool PatchZipEntry(std::vector<uint8_t>& zip, const std::string& name, ZipField field,
                          uint32_t value) {
  auto get16 = [&](size_t at) { return uint32_t{zip[at]} | (uint32_t{zip[at + 1]} << 8); };
  const int width = field == ZipField::Flag || field == ZipField::Method ? 2 : 4;
  auto put32 = [&](size_t at) {
    for (int i = 0; i < width; ++i) zip[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  // Offsets from the CRC field, which sits at 14 (local) and 16 (central).
  const int fieldOffset = field == ZipField::Flag             ? -8
                          : field == ZipField::Method         ? -6
                          : field == ZipField::Crc            ? 0
                          : field == ZipField::CompressedSize ? 4
                                                              : 8;
  bool found = false;
  for (size_t at = 0; at + 46 <= zip.size(); ++at) {
    if (zip[at] != 'P' || zip[at + 1] != 'K') continue;
    if (zip[at + 2] == 3 && zip[at + 3] == 4) {  // local header: name at 30, crc at 14
      const size_t length = get16(at + 26);
      if (at + 30 + length <= zip.size() &&
          std::string(reinterpret_cast<const char*>(&zip[at + 30]), length) == name) {
        put32(at + 14 + fieldOffset);
        found = true;
      }
    } else if (zip[at + 2] == 1 && zip[at + 3] == 2) {  // central header: name at 46, crc at 16
      const size_t length = get16(at + 28);
      if (at + 46 + length <= zip.size() &&
          std::string(reinterpret_cast<const char*>(&zip[at + 46]), length) == name) {
        put32(at + 16 + fieldOffset);
        found = true;
      }
    }
  }
  return found;
}

}  // namespace testfixture
