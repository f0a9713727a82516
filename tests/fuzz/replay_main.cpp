// A plain main for a fuzz target: runs it once on every file named on the
// command line (directories are walked), so that the corpus runs in ctest
// under g++ and the sanitizer build without libFuzzer.
//
// With --expected LIST first, each file's outcome (the target sets
// fuzzInputAccepted) must be the one LIST gives it: lines "accepted NAME" or
// "refused NAME". A file missing from LIST, a listed file not replayed, or a
// loader that starts accepting a damaged file (or refusing a good one) fails.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
extern bool fuzzInputAccepted;

int main(int argc, char** argv) {
  std::map<std::string, bool> expected;  // name -> accepted
  bool checkOutcomes = false;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--expected") == 0) {
    std::ifstream list(argv[2]);
    if (!list) {
      std::fprintf(stderr, "cannot read %s\n", argv[2]);
      return 1;
    }
    std::string line;
    while (std::getline(list, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string outcome, name;
      fields >> outcome >> name;
      if ((outcome != "accepted" && outcome != "refused") || name.empty()) {
        std::fprintf(stderr, "%s: bad line: %s\n", argv[2], line.c_str());
        return 1;
      }
      expected[name] = outcome == "accepted";
    }
    checkOutcomes = true;
    first = 3;
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::filesystem::path> files;
  for (int i = first; i < argc; ++i) {
    const std::filesystem::path arg = argv[i];
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "no inputs\n");
    return 1;
  }
  int wrong = 0;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    fuzzInputAccepted = false;
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    const std::string name = file.filename().string();
    std::fprintf(stderr, "%s (%zu bytes): %s\n", name.c_str(), bytes.size(),
                 fuzzInputAccepted ? "accepted" : "refused");
    if (!checkOutcomes) continue;
    const auto it = expected.find(name);
    if (it == expected.end()) {
      std::fprintf(stderr, "  FAIL: %s has no expected outcome in the list\n", name.c_str());
      ++wrong;
      continue;
    }
    if (it->second != fuzzInputAccepted) {
      std::fprintf(stderr, "  FAIL: %s was %s, expected %s\n", name.c_str(),
                   fuzzInputAccepted ? "accepted" : "refused", it->second ? "accepted" : "refused");
      ++wrong;
    }
    expected.erase(it);
  }
  for (const auto& [name, accepted] : expected) {
    std::fprintf(stderr, "  FAIL: %s is listed but was not replayed\n", name.c_str());
    ++wrong;
  }
  std::fprintf(stderr, "replayed %zu inputs, %d with the wrong outcome\n", files.size(), wrong);
  return wrong == 0 ? 0 : 1;
}
