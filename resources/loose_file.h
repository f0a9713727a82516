// Reading a whole file from disk by its exact path, as the resource reader
// and the model loader need it: only regular files (a FIFO, device or
// directory of the same name is passed over instead of blocking or failing
// oddly), never more than a caller's cap, and the size is what was read.
#pragma once
#include <cstdint>
#include <vector>

enum class LooseFileStatus {
  Read,        // *bytes holds the file (empty for an empty file)
  Missing,     // nothing there, or not readable
  NotRegular,  // something other than a regular file has that name
  TooLarge,    // a regular file bigger than the cap; nothing allocated
  ReadError,   // opened, but reading failed; nothing returned
  NoMemory,    // the buffer could not be allocated
};

// *bytes is emptied first and filled only on Read.
LooseFileStatus ReadLooseFile(const char* path, uint64_t maxBytes, std::vector<uint8_t>* bytes);
