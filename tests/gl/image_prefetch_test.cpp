// Images decoded ahead on worker threads load exactly as a plain loop of
// LoadDataTexture loads them: the same textures and pixels, the same lines on
// standard output in the same order, and nothing decoded ahead is used once
// the archive entry it came from has changed.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/offscreen_context.h"
#include "resources/data_archive.h"
#include "resources/data_files.h"
#include "resources/image_prefetch.h"
#include "resources/resource_report.h"
#include "tests/support/gl_textures.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/tga_fixture.h"
#include "tests/support/zip_fixture.h"

namespace {

using testfixture::MakeSolidTga;
using testfixture::Rgba;

// The show's archive in the data folder of the scratch working directory.
const std::string kArchivePath = std::string("data/") + kDataArchiveFileName;

constexpr const char* kNames[] = {"red.tga",   "alpha.tga",  "short.tga", "junk.tga",  "crc.tga",
                                  "loose.tga", "absent.tga", "big.tga",   "green.tga", "blue.tga"};
constexpr int kCount = static_cast<int>(std::size(kNames));

// Every kind of entry the show can meet, good and bad.
void WriteShowArchive() {
  std::filesystem::create_directories("data");
  std::vector<uint8_t> cut = MakeSolidTga(8, 8, 24, {9, 9, 9, 255});
  cut.resize(cut.size() / 2);
  ASSERT_TRUE(testfixture::WriteZip(
      "data/scratch.dat",
      {{"red.tga", MakeSolidTga(16, 8, 24, {200, 0, 0, 255})},
       {"alpha.tga", MakeSolidTga(4, 4, 32, {10, 20, 30, 40})},
       {"short.tga", cut},
       {"junk.tga", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
       {"crc.tga", MakeSolidTga(4, 4, 24, {1, 2, 3, 255})},
       {"loose.tga", MakeSolidTga(4, 4, 24, {50, 50, 50, 255})},
       {"big.tga", MakeSolidTga(512, 256, 24, {0, 90, 200, 255})},
       {"green.tga", MakeSolidTga(4, 2, 24, {0, 150, 0, 255})},
       {"blue.tga", MakeSolidTga(2, 4, 32, {0, 0, 250, 255})}}));
  std::ifstream in("data/scratch.dat", std::ios::binary);
  std::vector<uint8_t> zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(testfixture::PatchZipEntry(zip, "crc.tga", testfixture::ZipField::Crc, 0x12345678));
  testfixture::WriteFile(kArchivePath, zip);
  std::filesystem::remove("data/scratch.dat");
  testfixture::WriteFile("loose.tga", MakeSolidTga(2, 2, 24, {0, 0, 120, 255}));
}

struct Loaded {
  std::vector<std::unique_ptr<TgaTexture>> textures;
  std::vector<DataTextureRequest> requests;
  std::string output;
  std::vector<std::string> problems;
};

Loaded MakeTextures() {
  Loaded loaded;
  for (const char* name : kNames) {
    loaded.textures.push_back(std::make_unique<TgaTexture>());
    loaded.requests.push_back({name, loaded.textures.back().get()});
  }
  return loaded;
}

// The whole texture as GL holds it, as RGB.
std::vector<uint8_t> Texels(const TgaTexture& texture) {
  if (texture.textureName == 0) return {};
  return gltest::ReadTexels(texture.textureName, GL_RGB);
}

void ExpectSameLoad(const Loaded& plain, const Loaded& ahead) {
  EXPECT_EQ(ahead.output, plain.output);
  EXPECT_EQ(ahead.problems, plain.problems);
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(kNames[i]);
    const TgaTexture& a = *plain.textures[i];
    const TgaTexture& b = *ahead.textures[i];
    EXPECT_EQ(b.textureName != 0, a.textureName != 0);
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.height, a.height);
    EXPECT_EQ(b.bitsPerPixel, a.bitsPerPixel);
    EXPECT_EQ(b.sourceKnown, a.sourceKnown);
    ASSERT_EQ(b.pixels != nullptr, a.pixels != nullptr);
    if (a.pixels) {
      const size_t bytes = static_cast<size_t>(a.width) * a.height * a.bitsPerPixel / 8;
      EXPECT_EQ(std::vector<uint8_t>(b.pixels, b.pixels + bytes),
                std::vector<uint8_t>(a.pixels, a.pixels + bytes));
    }
    EXPECT_EQ(Texels(b), Texels(a));
  }
}

// The threads of this process, as the kernel lists them.
int ThreadCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator("/proc/self/task")) {
    ++count;
  }
  return count;
}

// Gives the workers time to decode everything before the load looks.
void LetWorkersFinish() { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }

}  // namespace

TEST(ImagePrefetch, LoadsExactlyAsThePlainLoopDoes) {
  testfixture::ScratchDirectory scratch;
  WriteShowArchive();
  ASSERT_TRUE(platform::RecreateOffscreenContext());

  Loaded plain = MakeTextures();
  ASSERT_TRUE(dataArchive.OpenArchive(kArchivePath.c_str()));
  ClearResourceProblems();
  testing::internal::CaptureStdout();
  for (const DataTextureRequest& request : plain.requests) {
    LoadDataTexture(*request.texture, request.fileName);
  }
  plain.output = testing::internal::GetCapturedStdout();
  plain.problems = ResourceProblems();
  // Every kind of line is there to compare.
  for (const char* expected : {"short.tga is damaged", "junk.tga is damaged", "crc.tga is damaged",
                               "absent.tga not found"}) {
    EXPECT_NE(plain.output.find(expected), std::string::npos) << expected;
  }

  // Started before the archive is open, as the demo starts it before its
  // window exists; the workers say nothing themselves.
  Loaded ahead = MakeTextures();
  dataArchive.CloseArchive();
  ClearResourceProblems();
  testing::internal::CaptureStdout();
  StartImagePrefetch(ahead.requests.data(), kCount, kArchivePath.c_str());
  LetWorkersFinish();
  ASSERT_TRUE(dataArchive.OpenArchive(kArchivePath.c_str()));
  LoadDataTextures(ahead.requests.data(), kCount);
  ahead.output = testing::internal::GetCapturedStdout();
  ahead.problems = ResourceProblems();
  ExpectSameLoad(plain, ahead);

  // Started by the load itself, the loading thread racing the workers.
  Loaded raced = MakeTextures();
  ClearResourceProblems();
  testing::internal::CaptureStdout();
  LoadDataTextures(raced.requests.data(), kCount);
  raced.output = testing::internal::GetCapturedStdout();
  raced.problems = ResourceProblems();
  ExpectSameLoad(plain, raced);

  // A reload in a new context uploads the kept pixels, decoding nothing.
  const uint8_t* keptRed = raced.textures[0]->pixels;
  ASSERT_TRUE(platform::RecreateOffscreenContext());
  ASSERT_TRUE(dataArchive.OpenArchive(kArchivePath.c_str()));
  testing::internal::CaptureStdout();
  LoadDataTextures(raced.requests.data(), kCount);
  (void)testing::internal::GetCapturedStdout();
  EXPECT_EQ(raced.textures[0]->pixels, keptRed);
  EXPECT_EQ(Texels(*raced.textures[0]), Texels(*plain.textures[0]));
  dataArchive.CloseArchive();
}

TEST(ImagePrefetch, AnEntryChangedAfterTheWorkersReadItIsReadAgain) {
  testfixture::ScratchDirectory scratch;
  std::filesystem::create_directories("data");
  ASSERT_TRUE(
      testfixture::WriteZip(kArchivePath, {{"a.tga", MakeSolidTga(4, 4, 24, {200, 0, 0, 255})},
                                           {"b.tga", MakeSolidTga(4, 4, 24, {0, 0, 200, 255})}}));
  ASSERT_TRUE(platform::RecreateOffscreenContext());
  TgaTexture a, b;
  const DataTextureRequest requests[] = {{"a.tga", &a}, {"b.tga", &b}};
  StartImagePrefetch(requests, 2, kArchivePath.c_str());
  LetWorkersFinish();

  // Same sizes, other colours: only the CRC-32 tells the entries apart.
  std::filesystem::remove(kArchivePath);
  ASSERT_TRUE(
      testfixture::WriteZip(kArchivePath, {{"a.tga", MakeSolidTga(4, 4, 24, {0, 150, 0, 255})},
                                           {"b.tga", MakeSolidTga(4, 4, 24, {0, 0, 200, 255})}}));
  ASSERT_TRUE(dataArchive.OpenArchive(kArchivePath.c_str()));
  LoadDataTextures(requests, 2);
  std::vector<uint8_t> green;
  for (int i = 0; i < 16; ++i) green.insert(green.end(), {0, 150, 0});
  EXPECT_EQ(Texels(a), green);
  EXPECT_EQ(b.pixels[2], 200);
  dataArchive.CloseArchive();
}

TEST(ImagePrefetch, StoppedOrReplacedBeforeAnyLoad) {
  testfixture::ScratchDirectory scratch;
  WriteShowArchive();
  Loaded first = MakeTextures();
  Loaded second = MakeTextures();
  // Another list ends the first prefetch; stopping frees what was decoded.
  StartImagePrefetch(first.requests.data(), kCount, kArchivePath.c_str());
  StartImagePrefetch(second.requests.data(), kCount, kArchivePath.c_str());
  StopImagePrefetch();
  StopImagePrefetch();
  // No archive there: nothing to start, nothing left running.
  StartImagePrefetch(first.requests.data(), kCount, "data/none.dat");
  StopImagePrefetch();
  for (const auto& texture : first.textures) EXPECT_EQ(texture->pixels, nullptr);
}

// Once stopped, no worker is left on its way out: one would hold the
// allocator's locks when a message box forks the process.
TEST(ImagePrefetch, StoppingLeavesNoWorkerRunning) {
  testfixture::ScratchDirectory scratch;
  WriteShowArchive();
  ASSERT_TRUE(platform::RecreateOffscreenContext());
  const int before = ThreadCount();
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    Loaded loaded = MakeTextures();
    StartImagePrefetch(loaded.requests.data(), kCount, kArchivePath.c_str());
    if (round % 2 == 0) {
      StopImagePrefetch();
    } else {
      ASSERT_TRUE(dataArchive.OpenArchive(kArchivePath.c_str()));
      testing::internal::CaptureStdout();
      LoadDataTextures(loaded.requests.data(), kCount);
      (void)testing::internal::GetCapturedStdout();
      dataArchive.CloseArchive();
    }
    EXPECT_EQ(ThreadCount(), before);
  }
}
