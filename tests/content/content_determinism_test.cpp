// The generator writes the same bytes on every run: a second run into a
// scratch folder must reproduce the image archive and the figure exactly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "resources/data_files.h"
#include "support/scratch_directory.h"

namespace {

std::vector<char> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ContentDeterminism, ASecondRunWritesIdenticalFiles) {
  testfixture::ScratchDirectory scratch;
  const std::string command = std::string("\"") + IMAGEGEN_PATH + "\" \"" +
                              scratch.path().string() + "\" \"" + scratch.path().string() +
                              "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name : {kDataArchiveFileName, kFigureModelFileName}) {
    SCOPED_TRACE(name);
    const std::vector<char> again = Bytes(scratch.path() / name);
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(again == Bytes(std::filesystem::path(TESSALINE_DATA_DIR) / name));
  }
}

}  // namespace
