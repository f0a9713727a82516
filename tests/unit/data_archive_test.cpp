// The resource reader: lookup order, exact-name loose files against
// case-blind archive entries, and damaged archives and odd loose files that
// must give an empty record with a message.
#include "resources/data_archive.h"
#include "resources/data_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"
#include "tests/support/zip_fixture.h"

using testfixture::ScratchDirectory;
using testfixture::WriteFile;
using testfixture::ZipEntry;

namespace {

// Copies the text's characters into raw bytes; Contents below turns a record's bytes back into a
// string for comparison.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Contents(const MemoryFile& file) {
  return std::string(file.bytes.begin(), file.bytes.end());
}

// Reads name with a fresh reader over archivePath (if any), capturing stdout.
struct Lookup {
  // The record ReadResource returned.
  MemoryFile file;
  // Everything ReadResource printed to stdout during that one call.
  std::string output;
};

// Captures stdout only around the single ReadResource call, so each Lookup holds just that
// lookup's message, and tests can require an exact message or none at all.
Lookup ReadWith(DataArchive& archive, const char* name) {
  testing::internal::CaptureStdout();
  Lookup result;
  result.file = archive.ReadResource(name);
  result.output = testing::internal::GetCapturedStdout();
  return result;
}

// Members are destroyed in reverse order, so archive goes before scratch; TearDown closes the
// archive first so no open handle outlives the test.
class DataArchiveTest : public testing::Test {
 protected:
  void TearDown() override { archive.CloseArchive(); }
  Lookup Read(const char* name) { return ReadWith(archive, name); }

  ScratchDirectory scratch;
  DataArchive archive;
};

// Default order is the loose file in the working directory, then the data folder, then the
// archive: BG.tga exists in all three, stone.tga in the last two, eye.tga only in the archive.
TEST_F(DataArchiveTest, LooseFilesComeBeforeDataFolderBeforeArchive) {
  WriteFile("BG.tga", Bytes("working directory"));
  WriteFile("data/BG.tga", Bytes("data folder"));
  WriteFile("data/stone.tga", Bytes("data stone"));
  const std::string archivePath = std::string("data/") + kDataArchiveFileName;
  ASSERT_TRUE(testfixture::WriteZip(archivePath, {{"BG.tga", Bytes("archive")},
                                                  {"stone.tga", Bytes("archive stone")},
                                                  {"eye.tga", Bytes("archive eye")}}));
  ASSERT_TRUE(archive.OpenArchive(archivePath.c_str()));
  EXPECT_EQ(archive.isOpen, 1);

  EXPECT_EQ(Contents(Read("BG.tga").file), "working directory");
  EXPECT_EQ(Contents(Read("stone.tga").file), "data stone");
  const Lookup eye = Read("eye.tga");
  EXPECT_EQ(Contents(eye.file), "archive eye");
  EXPECT_STREQ(eye.file.name, "eye.tga");
  EXPECT_EQ(eye.output, "");

  // ArchiveOnly skips loose files even when they exist; LooseOnly never consults the archive, and
  // a miss there prints nothing.
  archive.lookupMode = ArchiveOnly;
  EXPECT_EQ(Contents(Read("BG.tga").file), "archive");
  archive.lookupMode = LooseOnly;
  EXPECT_EQ(Contents(Read("eye.tga").file), "");
  EXPECT_EQ(Read("eye.tga").output, "");
}

// Archive entry names are matched without regard to case, loose file names exactly; the not-found
// message appears because an archive is open.
TEST_F(DataArchiveTest, ArchiveEntriesIgnoreCaseLooseFilesDoNot) {
  WriteFile("bg.tga", Bytes("lower-case loose"));
  ASSERT_TRUE(testfixture::WriteZip("data.zip", {{"Clouds.TGA", Bytes("clouds")}}));
  ASSERT_TRUE(archive.OpenArchive("data.zip"));

  EXPECT_EQ(Contents(Read("clouds.tga").file), "clouds");
  EXPECT_EQ(Contents(Read("CLOUDS.tga").file), "clouds");
  // "BG.tga" is not "bg.tga" on disk, and the archive has neither.
  const Lookup bg = Read("BG.tga");
  EXPECT_TRUE(bg.file.bytes.empty());
  EXPECT_EQ(bg.output, "\nFile BG.tga not found!\n");
}

// With no archive file OpenArchive fails and isOpen stays 0, yet loose files still read, and a
// miss prints nothing.
TEST_F(DataArchiveTest, NotFoundIsSilentWithoutArchive) {
  WriteFile("data/BG.tga", Bytes("loose"));
  EXPECT_FALSE(archive.OpenArchive((std::string("data/") + kDataArchiveFileName).c_str()));
  EXPECT_EQ(archive.isOpen, 0);
  EXPECT_EQ(Contents(Read("BG.tga").file), "loose");
  const Lookup missing = Read("missing.tga");
  EXPECT_TRUE(missing.file.bytes.empty());
  EXPECT_EQ(missing.output, "");
}

// A failed open drops the archive that was open before rather than keeping it, so a.tga is no
// longer found; opening the same archive twice in a row succeeds, and a directory named like an
// archive fails to open.
TEST_F(DataArchiveTest, FailedReopenLeavesArchiveClosed) {
  ASSERT_TRUE(testfixture::WriteZip("good.zip", {{"a.tga", Bytes("a")}}));
  WriteFile("not_a_zip.dat", Bytes("this is not a zip file at all, just text"));
  ASSERT_TRUE(archive.OpenArchive("good.zip"));
  EXPECT_FALSE(archive.OpenArchive("not_a_zip.dat"));
  EXPECT_EQ(archive.isOpen, 0);
  EXPECT_EQ(archive.zipHandle, nullptr);
  const Lookup a = Read("a.tga");
  EXPECT_TRUE(a.file.bytes.empty());
  EXPECT_EQ(a.output, "");  // closed: silent

  EXPECT_TRUE(archive.OpenArchive("good.zip"));
  EXPECT_TRUE(archive.OpenArchive("good.zip"));  // a reopen replaces the handle
  EXPECT_EQ(Contents(Read("a.tga").file), "a");
  mkdir("folder.zip", 0700);
  EXPECT_FALSE(archive.OpenArchive("folder.zip"));
  EXPECT_EQ(archive.isOpen, 0);
}

// The lookup uses the whole name, but the record's name field keeps only the first 31 characters;
// the not-found message still carries the full 600-character name.
TEST_F(DataArchiveTest, LongNamesAreCutInTheRecordOnly) {
  const std::string longName = "a_name_that_is_much_longer_than_thirty_one.tga";
  WriteFile(longName, Bytes("long"));
  const Lookup found = Read(longName.c_str());
  EXPECT_EQ(Contents(found.file), "long");
  EXPECT_EQ(std::string(found.file.name), longName.substr(0, 31));

  ASSERT_TRUE(testfixture::WriteZip("data.zip", {{"x.tga", Bytes("x")}}));
  ASSERT_TRUE(archive.OpenArchive("data.zip"));
  const std::string hugeName(600, 'n');  // longer than any ZIP entry name
  const Lookup huge = Read(hugeName.c_str());
  EXPECT_TRUE(huge.file.bytes.empty());
  EXPECT_EQ(huge.output, "\nFile " + hugeName + " not found!\n");
  EXPECT_EQ(std::string(huge.file.name), hugeName.substr(0, 31));
}

// A directory or FIFO with a resource's name is not read as a loose file, so the lookup goes on to
// the archive.
TEST_F(DataArchiveTest, OddLooseFilesArePassedOver) {
  // Directory and FIFO named like the image: the archive's copy is used, and
  // nothing blocks waiting for a FIFO writer.
  mkdir("BG.tga", 0700);
  mkdir("data", 0700);
  ASSERT_EQ(mkfifo("data/stone.tga", 0600), 0);
  ASSERT_TRUE(testfixture::WriteZip(
      "data.zip", {{"BG.tga", Bytes("archive bg")}, {"stone.tga", Bytes("archive stone")}}));
  ASSERT_TRUE(archive.OpenArchive("data.zip"));
  EXPECT_EQ(Contents(Read("BG.tga").file), "archive bg");
  EXPECT_EQ(Contents(Read("stone.tga").file), "archive stone");

  // A zero-length loose file wins but reads as no file, and says so.
  WriteFile("empty.tga", {});
  const Lookup empty = Read("empty.tga");
  EXPECT_TRUE(empty.file.bytes.empty());
  EXPECT_EQ(empty.output, "\nFile empty.tga is damaged (empty file)!\n");
}

// Archives whose entries lie: each gives an empty record and a single
// "damaged" line, and the next good entry still reads.
struct DamagedCase {
  // Test name suffix given to the instance by the naming lambda.
  const char* label;
  // Whether both entries are written compressed or stored.
  bool deflate;
  // Which header field of bad.tga is overwritten.
  testfixture::ZipField field;
  uint32_t value;  // 0xFFFFFFFF: use the true value plus delta
  // Added to the field's true value when value is the marker.
  int64_t delta;
  // The text expected inside the parentheses of the damaged message.
  const char* reason;
};

class DamagedEntryTest : public DataArchiveTest, public testing::WithParamInterface<DamagedCase> {};

// bad.tga gets a 3000-byte patterned payload and good.tga a short text; only bad.tga's header is
// changed, so the last check shows one damaged entry leaves the next readable.
TEST_P(DamagedEntryTest, GivesEmptyRecordAndOneLine) {
  const DamagedCase& c = GetParam();
  std::vector<uint8_t> payload(3000);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7 + i / 13);
  ASSERT_TRUE(testfixture::WriteZip(
      "data.zip", {{"bad.tga", payload, c.deflate}, {"good.tga", Bytes("fine"), c.deflate}}));
  std::vector<uint8_t> zip = testfixture::ReadFile("data.zip");
  uint32_t value = c.value;
  // For UncompressedSize the true value is the payload size, so SizeTooBigDeflated writes 3000 +
  // 100 = 3100 and StoredSizesDisagree 3000 + 10 = 3010; for any other field the base is 0 and the
  // delta is written as is.
  if (value == 0xFFFFFFFF) {
    const uint32_t trueValue = c.field == testfixture::ZipField::UncompressedSize
                                   ? static_cast<uint32_t>(payload.size())
                                   : 0;
    value = static_cast<uint32_t>(trueValue + c.delta);
  }
  ASSERT_TRUE(testfixture::PatchZipEntry(zip, "bad.tga", c.field, value));
  WriteFile("data.zip", zip);
  ASSERT_TRUE(archive.OpenArchive("data.zip"));

  const Lookup bad = Read("bad.tga");
  EXPECT_TRUE(bad.file.bytes.empty());
  EXPECT_EQ(bad.output, std::string("\nFile bad.tga is damaged (") + c.reason + ")!\n");
  EXPECT_EQ(Contents(Read("good.tga").file), "fine");
}

// SizeTooSmallDeflated reports a CRC mismatch rather than a size error; the fixed values
// 0x7FFFFFF0 and 0x00F00000 are written as given, with no delta applied.
INSTANTIATE_TEST_SUITE_P(
    Lies, DamagedEntryTest,
    testing::Values(
        DamagedCase{"CrcDeflated", true, testfixture::ZipField::Crc, 0x12345678, 0, "CRC mismatch"},
        DamagedCase{"CrcStored", false, testfixture::ZipField::Crc, 0x12345678, 0, "CRC mismatch"},
        DamagedCase{"SizeTooBigDeflated", true, testfixture::ZipField::UncompressedSize, 0xFFFFFFFF,
                    100, "shorter than declared"},
        DamagedCase{"SizeTooSmallDeflated", true, testfixture::ZipField::UncompressedSize,
                    0xFFFFFFFF, -100, "CRC mismatch"},
        DamagedCase{"SizeHuge", true, testfixture::ZipField::UncompressedSize, 0x7FFFFFF0, 0,
                    "declared size larger than any usable image"},
        DamagedCase{"StoredSizesDisagree", false, testfixture::ZipField::UncompressedSize,
                    0xFFFFFFFF, 10, "stored sizes disagree"},
        DamagedCase{"CompressedBeyondArchive", true, testfixture::ZipField::CompressedSize,
                    0x00F00000, 0, "declared size larger than the archive"}),
    [](const testing::TestParamInfo<DamagedCase>& caseInfo) { return caseInfo.param.label; });

// Cuts at 0, 10, half, 30 short of the end and 1 short: the archive either fails to open, with
// isOpen 0, or reads big.tga as empty or as the full payload, never as part of it; the failure
// message names the cut length.
TEST_F(DataArchiveTest, TruncatedArchiveFailsToOpenOrReadsAsDamaged) {
  std::vector<uint8_t> payload(20000);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 31 + i / 7);
  ASSERT_TRUE(testfixture::WriteZip("data.zip", {{"big.tga", payload}}));
  const std::vector<uint8_t> zip = testfixture::ReadFile("data.zip");
  // Cut anywhere: either no archive (no central directory) or no good bytes.
  for (size_t keep : {size_t{0}, size_t{10}, zip.size() / 2, zip.size() - 30, zip.size() - 1}) {
    WriteFile("cut.zip", std::vector<uint8_t>(zip.begin(), zip.begin() + keep));
    if (!archive.OpenArchive("cut.zip")) {
      EXPECT_EQ(archive.isOpen, 0);
      continue;
    }
    const Lookup big = Read("big.tga");
    EXPECT_TRUE(big.file.bytes.empty() ||
                Contents(big.file) == std::string(payload.begin(), payload.end()))
        << keep;
  }
}

}  // namespace
