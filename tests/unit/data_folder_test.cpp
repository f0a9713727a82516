// The data folder: data/ in the working directory whenever there is one, the
// installed folder's path from the executable's folder, the places a message
// names, and the resource reader's lookup order with a data folder elsewhere.
// (The installed folder actually being found is checked end to end, with the
// installed programs, in tests/install/.)
#include "resources/data_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/data_archive.h"
#include "resources/data_files.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/zip_fixture.h"

using testfixture::ScratchDirectory;
using testfixture::WriteFile;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Contents(const MemoryFile& file) {
  return std::string(file.bytes.begin(), file.bytes.end());
}

// Puts dataFolder back for the tests that follow.
class DataFolderTest : public testing::Test {
 protected:
  void TearDown() override { dataFolder = "data"; }
  ScratchDirectory scratch;
};

TEST(InstalledDataFolder, IsShareTessalineDataBesideTheExecutablesFolder) {
  const struct {
    const char* exeFolder;
    const char* expected;
  } cases[] = {
      {"/usr/bin", "/usr/share/tessaline/data"},
      {"/usr/bin/", "/usr/share/tessaline/data"},
      {"/home/me/.local/bin", "/home/me/.local/share/tessaline/data"},
      {"/opt/tessaline/bin/../bin", "/opt/tessaline/share/tessaline/data"},
      {"/tmp/stage/usr/games", "/tmp/stage/usr/share/tessaline/data"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InstalledDataFolder(c.exeFolder), c.expected) << c.exeFolder;
  }
}

TEST_F(DataFolderTest, WorkingDirectorysDataFolderIsTakenWheneverItExists) {
  // Even an empty data/ is the one used: nothing else about the lookup changes.
  std::filesystem::create_directory("data");
  dataFolder = "elsewhere";
  EXPECT_TRUE(LocateDataFolder());
  EXPECT_EQ(dataFolder, "data");
  EXPECT_EQ(DataPath(kMusicFileName), std::string("data/") + kMusicFileName);
  EXPECT_EQ(DataPlacesSearched(kMusicFileName),
            (scratch.path() / "data" / kMusicFileName).string());
}

TEST_F(DataFolderTest, WithoutAnyDataFolderTheMessageNamesBothPlaces) {
  // The test program's installed folder (beside the build tree) does not exist.
  EXPECT_FALSE(LocateDataFolder());
  EXPECT_EQ(dataFolder, "data");
  const std::string places = DataPlacesSearched(kMusicFileName);
  EXPECT_EQ(places.rfind((scratch.path() / "data" / kMusicFileName).string() + " and /", 0), 0u)
      << places;
  EXPECT_NE(places.find(std::string("/share/tessaline/data/") + kMusicFileName), std::string::npos)
      << places;
}

TEST_F(DataFolderTest, ReaderLooksInTheWorkingDirectoryThenTheChosenFolderThenItsArchive) {
  const std::filesystem::path installed = scratch.path() / "share/tessaline/data";
  WriteFile("BG.tga", Bytes("working directory"));
  WriteFile(installed / "BG.tga", Bytes("installed loose"));
  WriteFile(installed / "stone.tga", Bytes("installed loose stone"));
  // data/ in the working directory is not looked at once another folder is chosen.
  WriteFile("data/eye.tga", Bytes("working data"));
  ASSERT_TRUE(testfixture::WriteZip((installed / kDataArchiveFileName).string(),
                                    {{"BG.tga", Bytes("archive")},
                                     {"STONE.TGA", Bytes("archive stone")},
                                     {"eye.tga", Bytes("archive eye")}}));
  dataFolder = installed.string();
  DataArchive archive;
  ASSERT_TRUE(archive.OpenArchive(DataPath(kDataArchiveFileName).c_str()));

  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"BG.tga", "working directory"},
      {"stone.tga", "installed loose stone"},
      {"eye.tga", "archive eye"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Contents(archive.ReadResource(c.name)), c.expected) << c.name;
  }
  archive.CloseArchive();
}

}  // namespace
