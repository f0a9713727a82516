// The generated image set: every name the show reads is in the archive as an
// uncompressed, bottom-left-origin TGA of 24 or 32 bits with power-of-two
// sides; the archive and data/ hold nothing else; the cut-out masks match
// their images; the materials tile and carry bright corner texels.
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "content/content_support.h"
#include "resources/tga_texture.h"

namespace {

using content::Picture;

// The expression v & (v - 1) clears the lowest set bit, so it is zero only for powers of two.
// Together with the bounds this accepts 256, 512 and 1024; for example, 768 & 767 is 512, so 768
// fails.
bool IsPowerOfTwoSide(int v) { return v >= 256 && v <= 1024 && (v & (v - 1)) == 0; }

// The header bytes follow the TGA layout. Byte 0 is the ID length, byte 1 the colour-map type, and
// byte 2 the image type, where 2 means uncompressed true colour. Bits 4 and 5 of byte 17 give the
// origin, and zero means bottom-left.
TEST(ContentImages, EveryNameReadsAsAnUncompressedPowerOfTwoTga) {
  ASSERT_EQ(content::Archive().isOpen, 1) << content::ArchivePath();
  for (const std::string& name : content::ImageNames()) {
    SCOPED_TRACE(name);
    Picture picture;
    ASSERT_TRUE(content::ReadPicture(name, &picture));
    EXPECT_EQ(picture.header[0], 0) << "image-ID field";
    EXPECT_EQ(picture.header[1], 0) << "colour map";
    EXPECT_EQ(picture.header[2], 2) << "uncompressed true colour";
    EXPECT_EQ(picture.header[17] & 0x30, 0) << "bottom-left origin";
    EXPECT_TRUE(picture.channels == 3 || picture.channels == 4);
    EXPECT_TRUE(IsPowerOfTwoSide(picture.width)) << picture.width;
    EXPECT_TRUE(IsPowerOfTwoSide(picture.height)) << picture.height;
  }
}

// The test walks every zip entry. Method 8 is deflate, a slash would mean a folder path, and a
// failed set insert marks a duplicate name. The names found must then equal the show's list
// exactly.
TEST(ContentImages, ArchiveHoldsExactlyTheShowsImagesDeflatedUnderBareNames) {
  unzFile zip = unzOpen(content::ArchivePath().c_str());
  ASSERT_NE(zip, nullptr);
  std::set<std::string> seen;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    unz_file_info info;
    char name[256] = {};
    ASSERT_EQ(unzGetCurrentFileInfo(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0),
              UNZ_OK);
    EXPECT_EQ(info.compression_method, 8u) << name << " is not deflated";
    EXPECT_EQ(std::string(name).find('/'), std::string::npos) << name;
    EXPECT_TRUE(seen.insert(name).second) << name << " twice";
  }
  unzClose(zip);
  const std::set<std::string> expected(content::ImageNames().begin(), content::ImageNames().end());
  EXPECT_EQ(seen, expected);
}

TEST(ContentImages, DataFolderHoldsOnlyTheShowsFiles) {
  // A loose image there would override the archive's copy.
  const std::set<std::string> allowed = {kDataArchiveFileName, kFigureModelFileName,
                                         kMusicFileName};
  for (const auto& entry : std::filesystem::directory_iterator(TESSALINE_DATA_DIR))
    EXPECT_TRUE(allowed.count(entry.path().filename().string())) << entry.path();
}

// Mask channels must be equal. Mask values below 40 count as the silhouette and must sit on lit
// image pixels, while values above 250 must sit on pixels of at most 8. Values between 40 and 250
// are left unchecked. A 256 x 256 mask needs more than 1310 black pixels.
TEST(ContentImages, MasksAreBlackExactlyWhereTheirImagesAreLit) {
  const std::pair<const char*, const char*> pairs[] = {
      {"stigmask.tga", "stig1.tga"}, {"wtfcmask.tga", "wtfc1.tga"}, {"credmask.tga", "cred.tga"}};
  for (const auto& [maskName, imageName] : pairs) {
    SCOPED_TRACE(maskName);
    Picture mask, image;
    ASSERT_TRUE(content::ReadPicture(maskName, &mask));
    ASSERT_TRUE(content::ReadPicture(imageName, &image));
    ASSERT_EQ(mask.width, image.width);
    ASSERT_EQ(mask.height, image.height);
    int black = 0, litOutside = 0, darkInside = 0, grey = 0;
    for (int y = 0; y < mask.height; ++y)
      for (int x = 0; x < mask.width; ++x) {
        const auto m = mask.At(x, y);
        if (m[0] != m[1] || m[1] != m[2]) ++grey;
        const int lit = image.Brightest(x, y);
        if (m[0] < 40) {
          ++black;
          if (lit < 40) ++darkInside;  // a hole cut in the scene with nothing added back
        }
        if (m[0] > 250 && lit > 8) ++litOutside;  // light added over a scene left unmasked
      }
    EXPECT_EQ(grey, 0) << "the mask is shades of grey";
    EXPECT_GT(black, mask.width * mask.height / 50) << "the silhouette covers a visible area";
    EXPECT_EQ(darkInside, 0);
    EXPECT_EQ(litOutside, 0);
  }
}

// Mean absolute difference between two rows or two columns.
double LineDifference(const Picture& p, bool rows, int a, int b) {
  // With rows set, rows a and b are compared across the width; otherwise columns a and b are
  // compared down the height. Only the three colour channels count, not alpha.
  const int length = rows ? p.width : p.height;
  double sum = 0;
  for (int i = 0; i < length; ++i)
    for (int c = 0; c < 3; ++c) {
      const int va = rows ? p.At(i, a)[c] : p.At(a, i)[c];
      const int vb = rows ? p.At(i, b)[c] : p.At(b, i)[c];
      sum += std::abs(va - vb);
    }
  return sum / (length * 3.0);
}

// For each tiling axis, the largest step between neighbouring lines sets the limit, and the wrap
// step may exceed it by at most 1.0.
TEST(ContentImages, RepeatingImagesJoinSeamlessly) {
  // The wrap from the last row (or column) to the first must look like any
  // step between neighbours inside the picture.
  struct Case {
    const char* name;
    bool vertical, horizontal;
  };
  const Case cases[] = {{"stone.tga", true, true},   {"marmor.tga", true, true},
                        {"colors.tga", true, true},  {"onezero.tga", true, false},
                        {"veitex.tga", true, false}, {"coolscroll.tga", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p;
    ASSERT_TRUE(content::ReadPicture(c.name, &p));
    for (int axis = 0; axis < 2; ++axis) {
      const bool rows = axis == 0;
      // The rows axis checks vertical tiling. onezero and veitex tile only vertically, and
      // coolscroll only horizontally.
      if (rows ? !c.vertical : !c.horizontal) continue;
      const int n = rows ? p.height : p.width;
      double inside = 0;
      for (int i = 0; i + 1 < n; ++i) inside = std::max(inside, LineDifference(p, rows, i, i + 1));
      EXPECT_LE(LineDifference(p, rows, n - 1, 0), inside + 1.0) << (rows ? "rows" : "columns");
    }
  }
}

TEST(ContentImages, MaterialsColourWholeMeshesBrightly) {
  // Meshes drawn without texture coordinates take texel (0, 0): the first
  // stored pixel, the picture's bottom-left corner.
  for (const char* name : {"stone.tga", "marmor.tga"}) {
    SCOPED_TRACE(name);
    Picture p;
    ASSERT_TRUE(content::ReadPicture(name, &p));
    const auto c = p.At(0, 0);
    // Requiring every channel to be at least 110 and the brightest to be at least 230 keeps the
    // mesh colour light and not dark in any channel.
    EXPECT_GE(std::min({c[0], c[1], c[2]}), 110);
    EXPECT_GE(std::max({c[0], c[1], c[2]}), 230);
  }
}

TEST(ContentImages, SpritesFadeToBlackAtTheirEdgesAndWhiteIsWhite) {
  for (const char* name : {"dot.tga", "Particle.tga"}) {
    SCOPED_TRACE(name);
    Picture p;
    ASSERT_TRUE(content::ReadPicture(name, &p));
    // Every border pixel must be fully black, while the centre must reach at least 250.
    for (int i = 0; i < p.width; ++i) {
      EXPECT_EQ(p.Brightest(i, 0), 0);
      EXPECT_EQ(p.Brightest(0, i), 0);
      EXPECT_EQ(p.Brightest(i, p.height - 1), 0);
      EXPECT_EQ(p.Brightest(p.width - 1, i), 0);
    }
    EXPECT_GE(p.Brightest(p.width / 2, p.height / 2), 250);
  }
  Picture white;
  ASSERT_TRUE(content::ReadPicture("hvit.tga", &white));
  // Every stored byte, alpha included where present, must be 255.
  for (uint8_t v : white.pixels) ASSERT_EQ(v, 255);
}

// This needs a current GL context. The size read back is that of the texture bound to
// GL_TEXTURE_2D, so it checks the loader's texture while the loader leaves it bound.
TEST(ContentImages, EveryImageUploadsThroughTheTextureLoader) {
  for (const std::string& name : content::ImageNames()) {
    SCOPED_TRACE(name);
    TgaTexture texture;
    const bool loaded = texture.LoadTgaTexture(content::Archive().ReadResource(name.c_str()));
    ASSERT_TRUE(loaded);
    ASSERT_NE(texture.textureName, 0u);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, texture.width);
    EXPECT_EQ(height, texture.height);
    // Deleting each texture keeps the uploads from piling up across all the image names.
    glDeleteTextures(1, &texture.textureName);
  }
}

}  // namespace
