// Whole-file reads of regular files; see loose_file.h.
#include "resources/loose_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

LooseFileStatus ReadLooseFile(const char* path, uint64_t maxBytes, uint8_t** data, uint64_t* size) {
  *data = nullptr;
  *size = 0;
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

  uint8_t* buffer = static_cast<uint8_t*>(std::malloc(declared));
  if (!buffer) {
    close(fd);
    return LooseFileStatus::NoMemory;
  }
  // The file may shrink while we read it: the size is what actually arrived.
  uint64_t got = 0;
  while (got < declared) {
    const ssize_t n = read(fd, buffer + got, declared - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::free(buffer);
      close(fd);
      return LooseFileStatus::ReadError;
    }
    if (n == 0) break;
    got += static_cast<uint64_t>(n);
  }
  close(fd);
  if (got == 0) {
    std::free(buffer);
    return LooseFileStatus::Read;
  }
  *data = buffer;
  *size = got;
  return LooseFileStatus::Read;
}
