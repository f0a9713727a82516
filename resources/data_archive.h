// The resource reader: a requested image name is looked up as a loose file in
// the working directory, then in the data folder (data/, or the installed one
// when the working directory has none; see data_folder.h), then as an entry
// of the archive opened with OpenArchive, normally data.dat in that folder
// (entry names compared without regard to case). The whole file comes back as
// a MemoryFile holding its bytes.
//
// Damaged or implausible files never come back as good ones: an archive entry
// that cannot be read whole, fails its CRC or declares more bytes than any
// image the program can use gives one line on standard output and an empty
// record. Loose files are matched by their exact name and must be regular files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The largest file the reader hands out: an 8192 x 8192 32-bit image plus
// room for a header and footer. Anything declaring more is refused before a
// buffer is allocated.
constexpr int64_t kMaxResourceBytes = int64_t{8192} * 8192 * 4 + (1 << 20);

struct MemoryFile {
  char name[32] = {};          // the requested name, NUL-terminated, cut at 31 chars
  std::vector<uint8_t> bytes;  // the whole file; empty = not found, refused or an empty file
};

enum LookupMode : int32_t { LooseThenArchive = 0, ArchiveOnly = 1, LooseOnly = 2 };

struct DataArchive {
  void* zipHandle = nullptr;  // minizip unzFile
  int32_t lookupMode = LooseThenArchive;
  int32_t isOpen = 0;
  int64_t archiveBytes = 0;  // length of the open archive file, bounds entry sizes
  std::string path;          // the path given to OpenArchive while open, else empty

  // Opens path as the archive, closing any archive opened before. On failure
  // the reader is left closed (isOpen 0). A path that is not a regular file fails.
  bool OpenArchive(const char* path);
  // Closes the archive, if open; loose files are still served afterwards.
  void CloseArchive();
  MemoryFile ReadResource(const char* name);
  // When name would be read from the archive (no loose file overrides it and
  // the entry exists), the entry's uncompressed size and the CRC-32 its
  // directory records, without reading its bytes. False otherwise.
  bool ArchiveEntrySignature(const char* name, uint64_t* size, uint32_t* crc);
};

extern DataArchive dataArchive;
