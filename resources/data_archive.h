// The resource reader: a requested image name is looked up as a loose file in
// the working directory, then as "data/" + name, then as an entry of the ZIP
// archive data/data.dat (entry names compared without regard to case). The
// whole file comes back as a MemoryFile that owns a heap copy of its bytes.
#pragma once
#include <cstdint>

struct MemoryFile {
  char name[32] = {};          // the requested name, NUL-terminated, cut at 31 chars
  uint8_t* data = nullptr;     // heap buffer (malloc) owned by the receiver; null = not found
  int32_t size = 0;            // bytes in data; 0 = not found
  int32_t position = 0;        // offset of the next ReadBytes

  // Copies up to count bytes from position into destination; *bytesRead gets
  // the number copied. Never reads past size.
  void ReadBytes(void* destination, int32_t count, int32_t* bytesRead);
};

enum LookupMode : int32_t { LooseThenArchive = 0, ArchiveOnly = 1, LooseOnly = 2 };

struct DataArchive {
  void* zipHandle = nullptr;   // minizip unzFile
  int32_t lookupMode = LooseThenArchive;
  int32_t isOpen = 0;

  bool OpenArchive(const char* path);
  MemoryFile ReadResource(const char* name);
  int32_t ResourceSize(const char* name);
};

extern DataArchive dataArchive;

// Frees a record's buffer and empties it.
void ReleaseMemoryFile(MemoryFile& file);
