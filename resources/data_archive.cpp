// The resource reader over loose files and the ZIP archive; see data_archive.h.
//
// minizip is trusted with the ZIP structure only as far as its results say:
// every call's result is checked, an entry's declared size is checked against
// the cap, the archive's length and what its compression can produce before a
// buffer is allocated, and an entry counts as good only when exactly its
// declared size was read and the CRC that minizip checks at the end matched.
#include "resources/data_archive.h"

#include <minizip/unzip.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "resources/data_folder.h"
#include "resources/loose_file.h"
#include "resources/resource_report.h"

DataArchive dataArchive;

namespace {

// Deflate cannot expand its input by more than about 1032 to 1; an entry that
// claims more than that was not made by a ZIP writer.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr unsigned kReadChunk = 1u << 20;

void ReportNotFound(const char* name) { ReportResourceNotFound(name); }
void ReportDamaged(const char* name, const char* reason) { ReportResourceDamaged(name, reason); }

void CopyName(MemoryFile& file, const char* name) {
  std::strncpy(file.name, name, sizeof file.name - 1);
  file.name[sizeof file.name - 1] = '\0';
}

enum class LooseLookup { Found, Absent, Refused };

// Tries one loose path; Refused means a file is there but must not be used
// (the lookup ends with an empty record and a message).
LooseLookup TryLooseFile(const char* path, const char* name, MemoryFile& file) {
  switch (ReadLooseFile(path, kMaxResourceBytes, &file.bytes)) {
    case LooseFileStatus::Read:
      // An empty file still hides the archive's copy, but not silently.
      if (file.bytes.empty()) ReportDamaged(name, "empty file");
      return LooseLookup::Found;
    case LooseFileStatus::Missing:
    case LooseFileStatus::NotRegular: return LooseLookup::Absent;
    case LooseFileStatus::TooLarge:
      ReportDamaged(name, "larger than any usable image");
      return LooseLookup::Refused;
    case LooseFileStatus::ReadError: ReportDamaged(name, "read error"); return LooseLookup::Refused;
    case LooseFileStatus::NoMemory:
      ReportDamaged(name, "out of memory");
      return LooseLookup::Refused;
  }
  return LooseLookup::Absent;
}

// Why an entry's declared sizes cannot be true, or null when they can be.
const char* ImplausibleEntry(const unz_file_info64& info, int64_t archiveBytes) {
  if (info.flag & 1) return "encrypted entry";
  if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
    return "unsupported compression method";
  if (info.uncompressed_size > static_cast<uint64_t>(kMaxResourceBytes))
    return "declared size larger than any usable image";
  if (info.compressed_size > static_cast<uint64_t>(archiveBytes))
    return "declared size larger than the archive";
  if (info.compression_method == 0 && info.compressed_size != info.uncompressed_size)
    return "stored sizes disagree";
  if (info.compression_method == Z_DEFLATED &&
      info.uncompressed_size > info.compressed_size * kMaxDeflateRatio + 1024)
    return "declared size beyond what its data can hold";
  return nullptr;
}

// Reads the located current entry whole into file; on any fault prints the
// damaged line and leaves file empty.
void ReadCurrentEntry(unzFile zip, int64_t archiveBytes, const char* name, MemoryFile& file) {
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    ReportDamaged(name, "unreadable directory entry");
    return;
  }
  if (const char* reason = ImplausibleEntry(info, archiveBytes)) {
    ReportDamaged(name, reason);
    return;
  }
  const uint64_t size = info.uncompressed_size;
  std::vector<uint8_t> data;
  try {
    data.resize(size);
  } catch (const std::bad_alloc&) {
    ReportDamaged(name, "out of memory");
    return;
  }
  if (unzOpenCurrentFile(zip) != UNZ_OK) {
    ReportDamaged(name, "entry cannot be opened");
    return;
  }
  const char* fault = nullptr;
  uint64_t got = 0;
  while (got < size) {
    const uint64_t left = size - got;
    const unsigned chunk = left < kReadChunk ? static_cast<unsigned>(left) : kReadChunk;
    const int n = unzReadCurrentFile(zip, data.data() + got, chunk);
    if (n < 0) {
      fault = "compressed data broken";
      break;
    }
    if (n == 0) {
      fault = "shorter than declared";
      break;
    }
    got += static_cast<uint64_t>(n);
  }
  // minizip checks the CRC on close only once the declared size was read.
  const int closed = unzCloseCurrentFile(zip);
  if (!fault && closed == UNZ_CRCERROR) fault = "CRC mismatch";
  if (!fault && closed != UNZ_OK) fault = "entry cannot be closed";
  // An empty entry reads back as nothing at all: said, like an empty loose file.
  if (!fault && size == 0) fault = "empty entry";
  if (fault) {
    ReportDamaged(name, fault);
    return;
  }
  file.bytes = std::move(data);
}

}  // namespace

bool DataArchive::OpenArchive(const char* archivePath) {
  CloseArchive();
  if (!archivePath) return false;
  // unzOpen would block on a FIFO and fail oddly on a directory.
  struct stat info;
  if (stat(archivePath, &info) != 0) return false;  // no archive: only loose files are served
  if (!S_ISREG(info.st_mode)) {
    ReportDamaged(archivePath, "not a regular file");
    return false;
  }
  unzFile zip = unzOpen64(archivePath);
  if (!zip) {
    ReportDamaged(archivePath, "not a ZIP archive");
    return false;
  }
  zipHandle = zip;
  archiveBytes = static_cast<int64_t>(info.st_size);
  path = archivePath;
  isOpen = 1;
  return true;
}

void DataArchive::CloseArchive() {
  if (zipHandle) unzClose(static_cast<unzFile>(zipHandle));
  zipHandle = nullptr;
  archiveBytes = 0;
  path.clear();
  isOpen = 0;
}

MemoryFile DataArchive::ReadResource(const char* name) {
  MemoryFile file;
  if (!name) return file;
  CopyName(file, name);

  if (lookupMode == LooseThenArchive || lookupMode == LooseOnly) {
    switch (TryLooseFile(name, name, file)) {
      case LooseLookup::Found: return file;
      case LooseLookup::Refused: return file;
      case LooseLookup::Absent: break;
    }
    const std::string inData = DataPath(name);
    switch (TryLooseFile(inData.c_str(), name, file)) {
      case LooseLookup::Found: return file;
      case LooseLookup::Refused: return file;
      case LooseLookup::Absent: break;
    }
    if (lookupMode == LooseOnly) return file;
  }

  if (!isOpen || !zipHandle) return file;
  unzFile zip = static_cast<unzFile>(zipHandle);
  const int located = unzLocateFile(zip, name, 2);  // 2: without regard to case
  if (located == UNZ_END_OF_LIST_OF_FILE || located == UNZ_PARAMERROR) {
    // PARAMERROR: a name longer than any entry name can be.
    ReportNotFound(name);
    return file;
  }
  if (located != UNZ_OK) {
    ReportDamaged(name, "archive directory broken");
    return file;
  }
  ReadCurrentEntry(zip, archiveBytes, name, file);
  return file;
}

bool DataArchive::ArchiveEntrySignature(const char* name, uint64_t* size, uint32_t* crc) {
  if (!name || !isOpen || !zipHandle || lookupMode == LooseOnly) return false;
  if (lookupMode == LooseThenArchive) {
    // A regular file at either loose place is read instead of the entry.
    struct stat info;
    if (stat(name, &info) == 0 && S_ISREG(info.st_mode)) return false;
    if (stat(DataPath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) return false;
  }
  unzFile zip = static_cast<unzFile>(zipHandle);
  if (unzLocateFile(zip, name, 2) != UNZ_OK) return false;
  unz_file_info64 entry;
  if (unzGetCurrentFileInfo64(zip, &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    return false;
  }
  *size = entry.uncompressed_size;
  *crc = static_cast<uint32_t>(entry.crc);
  return true;
}
