// Whole-file reads of regular files; see loose_file.h.
#include "resources/loose_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

LooseFileStatus ReadLooseFile(const char* path, uint64_t maxBytes, std::vector<uint8_t>* bytes) {
  bytes->clear();
  if (!path || !*path) return LooseFileStatus::Missing;

  // O_NONBLOCK so that opening a FIFO returns at once instead of waiting for
  // a writer; the type check below then rejects it.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return LooseFileStatus::Missing;

  struct stat info;
  if (fstat(fd, &info) != 0) {
    close(fd);
    return LooseFileStatus::Missing;
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    return LooseFileStatus::NotRegular;
  }
  const uint64_t declared = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
  if (declared > maxBytes) {
    close(fd);
    return LooseFileStatus::TooLarge;
  }
  if (declared == 0) {
    close(fd);
    return LooseFileStatus::Read;
  }

  std::vector<uint8_t> buffer;
  try {
    buffer.resize(declared);
  } catch (const std::bad_alloc&) {
    close(fd);
    return LooseFileStatus::NoMemory;
  }
  // The file may shrink while we read it: the size is what actually arrived.
  uint64_t got = 0;
  while (got < declared) {
    const ssize_t n = read(fd, buffer.data() + got, declared - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return LooseFileStatus::ReadError;
    }
    if (n == 0) break;
    got += static_cast<uint64_t>(n);
  }
  close(fd);
  buffer.resize(got);
  *bytes = std::move(buffer);
  return LooseFileStatus::Read;
}
