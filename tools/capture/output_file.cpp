// Temporary-then-rename output files; see output_file.h.
#include "tools/capture/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

std::string PartialOutputName(const std::string& finalPath) {
  const size_t slash = finalPath.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : finalPath.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
  return dir + "." + name + ".part-" + std::to_string(getpid());
}

int CreatePartialFile(const std::string& partialPath, const std::string& finalPath,
                      std::string* error) {
  const int fd =
      open(partialPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "cannot write " + finalPath + ": cannot create the temporary file " + partialPath +
             ": " + std::strerror(errno);
  }
  return fd;
}

std::string OutputPathProblem(const std::string& finalPath) {
  struct stat info {};
  if (stat(finalPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return "cannot write " + finalPath + ": it is a folder";
  }
  const size_t slash = finalPath.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : finalPath.substr(0, slash + 1);
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    return "cannot write " + finalPath + ": folder " + dir + ": " + std::strerror(errno);
  }
  return "";
}

bool CommitOutputFile(const std::string& partialPath, const std::string& finalPath,
                      std::string* error) {
  if (std::rename(partialPath.c_str(), finalPath.c_str()) != 0) {
    *error = "cannot rename " + partialPath + " to " + finalPath + ": " + std::strerror(errno);
    DiscardOutputFile(partialPath);
    return false;
  }
  return true;
}

void DiscardOutputFile(const std::string& partialPath) { std::remove(partialPath.c_str()); }

bool MakeDirectories(const std::string& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    *error = "cannot create the folder " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  return true;
}
