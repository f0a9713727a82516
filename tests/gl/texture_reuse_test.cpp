// A reload in a new context (as after F1) uploads the pixels a texture already
// holds when its archive entry is unchanged, and decodes anew when the entry
// changed or a loose file now overrides it.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/offscreen_context.h"
#include "resources/data_archive.h"
#include "resources/data_files.h"
#include "resources/tga_texture.h"
#include "tests/support/gl_textures.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/tga_fixture.h"
#include "tests/support/zip_fixture.h"

namespace {

using testfixture::MakeSolidTga;
using testfixture::Rgba;

// The show's archive in the data folder of the scratch working directory.
const std::string kArchivePath = std::string("data/") + kDataArchiveFileName;

void WriteArchive(Rgba colour) {
  std::filesystem::create_directories("data");
  std::filesystem::remove(kArchivePath);
  ASSERT_TRUE(testfixture::WriteZip(kArchivePath, {{"a.tga", MakeSolidTga(4, 4, 24, colour)}}));
}

// The first texel of the GL texture as it was uploaded.
std::array<int, 3> FirstTexel(const TgaTexture& texture) {
  const std::vector<uint8_t> texels = gltest::ReadTexels(texture.textureName, GL_RGB);
  if (texels.size() < 3) return {-1, -1, -1};  // no image at all
  return {texels[0], texels[1], texels[2]};
}

// As a re-created window does: a new context, the archive opened again.
void NewContextAndArchive() {
  ASSERT_TRUE(platform::RecreateOffscreenContext());
  ASSERT_TRUE(dataArchive.OpenArchive(kArchivePath.c_str()));
}

}  // namespace

TEST(TextureReuse, UnchangedEntryIsUploadedAgainChangedOrOverriddenIsDecoded) {
  testfixture::ScratchDirectory scratch;
  TgaTexture texture;
  WriteArchive({200, 0, 0, 255});
  NewContextAndArchive();
  ASSERT_TRUE(LoadDataTexture(texture, "a.tga"));
  const uint8_t* firstPixels = texture.pixels;
  EXPECT_TRUE(texture.sourceKnown);

  // Same entry: the same pixel buffer, a new texture in the new context.
  NewContextAndArchive();
  ASSERT_TRUE(LoadDataTexture(texture, "a.tga"));
  EXPECT_EQ(texture.pixels, firstPixels);
  ASSERT_NE(texture.textureName, 0u);
  EXPECT_EQ(FirstTexel(texture), (std::array<int, 3>{200, 0, 0}));

  // The entry changed: decoded anew.
  WriteArchive({0, 150, 0, 255});
  NewContextAndArchive();
  ASSERT_TRUE(LoadDataTexture(texture, "a.tga"));
  EXPECT_EQ(FirstTexel(texture), (std::array<int, 3>{0, 150, 0}));

  // A loose file now overrides the entry: read and decoded, never taken for
  // the archive's copy.
  testfixture::WriteFile("a.tga", MakeSolidTga(2, 2, 24, {0, 0, 120, 255}));
  NewContextAndArchive();
  ASSERT_TRUE(LoadDataTexture(texture, "a.tga"));
  EXPECT_FALSE(texture.sourceKnown);
  EXPECT_EQ(texture.width, 2);
  EXPECT_EQ(FirstTexel(texture), (std::array<int, 3>{0, 0, 120}));

  // Gone again: the archive's copy comes back.
  std::filesystem::remove("a.tga");
  NewContextAndArchive();
  ASSERT_TRUE(LoadDataTexture(texture, "a.tga"));
  EXPECT_EQ(texture.width, 4);
  EXPECT_EQ(FirstTexel(texture), (std::array<int, 3>{0, 150, 0}));

  // A missing entry leaves no texture and no pixels behind.
  ASSERT_TRUE(
      testfixture::WriteZip("data/other.dat", {{"b.tga", MakeSolidTga(4, 4, 24, {1, 2, 3, 255})}}));
  std::filesystem::rename("data/other.dat", kArchivePath);
  NewContextAndArchive();
  EXPECT_FALSE(LoadDataTexture(texture, "a.tga"));
  EXPECT_EQ(texture.textureName, 0u);
  EXPECT_EQ(texture.pixels, nullptr);
  dataArchive.CloseArchive();
}
