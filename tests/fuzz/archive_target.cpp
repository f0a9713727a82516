// Fuzz target: the data archive reader on arbitrary bytes, written to a
// temporary file and opened as the archive; every entry it lists and a few
// fixed names are read. A record is either empty or exactly its entry, and
// each one is decoded as the demo decodes it (TGA, with the demo's limits).
#include <minizip/unzip.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/data_archive.h"
#include "resources/resource_report.h"
#include "resources/tga_decoder.h"

namespace {

std::string ArchivePath() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/tessaline_fuzz_archive_" +
         std::to_string(getpid()) + ".dat";
}

// Entry names as the archive lists them (at most a few, to keep runs short).
std::vector<std::string> EntryNames(void* handle) {
  std::vector<std::string> names;
  unzFile zip = static_cast<unzFile>(handle);
  for (int err = unzGoToFirstFile(zip); err == UNZ_OK && names.size() < 8;
       err = unzGoToNextFile(zip)) {
    char name[256] = {};
    if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name - 1, nullptr, 0, nullptr, 0) !=
        UNZ_OK)
      break;
    names.push_back(name);
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader reports damaged entries on standard output; keep runs quiet.
  if (!std::getenv("FUZZ_ARCHIVE_VERBOSE")) std::freopen("/dev/null", "w", stdout);
  return 0;
}

// Whether the last input was accepted (the corpus replay checks it).
bool fuzzInputAccepted = false;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = ArchivePath();
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  if (size > 0) std::fwrite(data, 1, size, out);
  std::fclose(out);

  // Accepted: an archive whose listed entries all read whole (no damage
  // reported), with at least one entry.
  fuzzInputAccepted = false;
  ClearResourceProblems();
  DataArchive archive;
  archive.lookupMode = ArchiveOnly;
  if (archive.OpenArchive(path.c_str())) {
    bool damaged = false;
    size_t listed = 0;
    std::vector<std::string> names = EntryNames(archive.zipHandle);
    listed = names.size();
    names.push_back("BG.tga");
    names.push_back(std::string(300, 'n'));
    for (const std::string& name : names) {
      const MemoryFile file = archive.ReadResource(name.c_str());
      if (file.bytes.size() > static_cast<uint64_t>(kMaxResourceBytes)) __builtin_trap();
      volatile uint8_t sum = 0;
      for (const uint8_t byte : file.bytes) sum = sum + byte;
      TgaImage image;
      if (DecodeTga(file.bytes.data(), file.bytes.size(), kMaxTgaSide, &image) !=
              TgaDecodeStatus::Ok &&
          image.pixels)
        __builtin_trap();
      std::free(image.pixels);
    }
    for (const std::string& problem : ResourceProblems())
      damaged = damaged || problem.find("is damaged") != std::string::npos;
    fuzzInputAccepted = listed > 0 && !damaged;
    archive.CloseArchive();
  }
  std::remove(path.c_str());
  // The list grows with every report; a long campaign must not keep them.
  ClearResourceProblems();
  return 0;
}
