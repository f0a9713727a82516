// Finding the data folder; see data_folder.h.
#include "resources/data_folder.h"

#include <sys/stat.h>

#include <filesystem>

// Relative, so each open resolves it against the working directory at that moment;
// LocateDataFolder may replace it with an absolute installed path.
std::string dataFolder = "data";

namespace {

constexpr const char* kWorkingDataFolder = "data";
constexpr const char* kInstalledFromExecutable = "../share/tessaline/data";

bool IsDirectory(const std::string& path) {
  struct stat info {};
  // stat follows symlinks, so a link to a directory counts; a missing path, or one stat cannot
  // reach, is not a directory.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WorkingDirectory() {
  std::error_code error;
  const std::filesystem::path cwd = std::filesystem::current_path(error);
  // When the working directory cannot be read, "." stands in so the message still names a place.
  return error ? std::string(".") : cwd.string();
}

// The folder holding the running executable; /proc/self/exe has symlinks
// already resolved, so a link to the program in another folder still finds
// the data installed beside the real one.
std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // Empty when the link cannot be read; Installed then has no installed folder to offer.
  return error ? std::string() : exe.parent_path().string();
}

bool haveInstalledFolder = false;
std::string installedFolder;

// Works out the installed folder at the first call and keeps it, empty included, for every later
// call.
const std::string& Installed() {
  if (!haveInstalledFolder) {
    const std::string exeFolder = ExecutableFolder();
    installedFolder = exeFolder.empty() ? std::string() : InstalledDataFolder(exeFolder);
    haveInstalledFolder = true;
  }
  return installedFolder;
}

}  // namespace

std::string InstalledDataFolder(const std::string& exeFolder) {
  std::filesystem::path folder =
      (std::filesystem::path(exeFolder) / kInstalledFromExecutable).lexically_normal();
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool LocateDataFolder() {
  dataFolder = kWorkingDataFolder;
  // data/ in the working directory wins even when an installed folder also exists.
  if (IsDirectory(kWorkingDataFolder)) return true;
  const std::string& installed = Installed();
  if (!installed.empty() && IsDirectory(installed)) {
    dataFolder = installed;
    return true;
  }
  return false;
}

std::string DataPath(const char* name) { return dataFolder + "/" + name; }

std::string DataPlacesSearched(const char* name) {
  const std::string inWorking =
      (std::filesystem::path(WorkingDirectory()) / kWorkingDataFolder / name).string();
  if (dataFolder != kWorkingDataFolder) return DataPath(name);
  // Either data/ exists and only the file is missing from it, or no installed folder is known, so
  // only one place is named.
  if (IsDirectory(kWorkingDataFolder) || Installed().empty()) return inWorking;
  return inWorking + " and " + Installed() + "/" + name;
}
