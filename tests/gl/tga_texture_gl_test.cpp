// TGA uploads on real GL: internal format, filters, channel order, 24 and 32
// bits, rows in file order, and failures that leave the default texture.
#include "resources/tga_texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"
#include "tests/support/tga_fixture.h"

using testfixture::MakeTga;
using testfixture::Rgba;

namespace {

// A record holding a copy of bytes, as the reader returns it.
MemoryFile Record(const std::vector<uint8_t>& bytes) {
  MemoryFile file;
  std::strcpy(file.name, "test.tga");
  file.bytes = bytes;
  return file;
}

// The texels expected to be width x height; a smaller texture reads as
// zeros past its end rather than past the vector's.
std::vector<uint8_t> TexImageRgba(GLuint texture, int width, int height) {
  std::vector<uint8_t> out = gltest::ReadTexels(texture, GL_RGBA);
  out.resize(static_cast<size_t>(width) * height * 4);
  return out;
}

GLint TexLevelInt(GLenum name) {
  GLint value = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
  return value;
}

class TgaTextureGlTest : public testing::Test {
 protected:
  void SetUp() override {
    glBindTexture(GL_TEXTURE_2D, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }
};

TEST_F(TgaTextureGlTest, UploadsBothDepthsAsOpaqueRgb8) {
  // Width 3: 9-byte rows of 24-bit pixels, not a multiple of the default
  // unpack alignment.
  const std::vector<Rgba> rows = {{255, 0, 0, 10},   {0, 255, 0, 20},   {0, 0, 255, 30},
                                  {10, 20, 30, 250}, {40, 50, 60, 128}, {70, 80, 90, 0}};
  for (int depth : {24, 32}) {
    std::vector<uint8_t> bytes = MakeTga(3, 2, depth, rows);
    TgaTexture texture;
    ASSERT_TRUE(texture.LoadTgaTexture(Record(bytes))) << depth;
    EXPECT_EQ(texture.bitsPerPixel, depth);
    EXPECT_EQ(texture.width, 3);
    EXPECT_EQ(texture.height, 2);
    ASSERT_NE(texture.textureName, 0u);
    EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture.textureName));
    EXPECT_EQ(TexLevelInt(GL_TEXTURE_INTERNAL_FORMAT), GL_RGB8) << depth;
    EXPECT_EQ(TexLevelInt(GL_TEXTURE_WIDTH), 3);
    EXPECT_EQ(TexLevelInt(GL_TEXTURE_HEIGHT), 2);
    GLint minFilter = 0, magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_NEAREST);
    EXPECT_EQ(magFilter, GL_NEAREST);

    const std::vector<uint8_t> texels = TexImageRgba(texture.textureName, 3, 2);
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(texels[4 * i + 0], rows[i].r) << depth << " texel " << i;
      EXPECT_EQ(texels[4 * i + 1], rows[i].g) << depth << " texel " << i;
      EXPECT_EQ(texels[4 * i + 2], rows[i].b) << depth << " texel " << i;
      EXPECT_EQ(texels[4 * i + 3], 255) << depth << " texel " << i;  // alpha dropped
    }
    // The upload leaves the unpack alignment as it found it.
    EXPECT_EQ(gltest::GetInt(GL_UNPACK_ALIGNMENT), 4);
  }
}

// Draws texture over the whole 800 x 600 view with t = 0 at the bottom.
void DrawFullScreen(GLuint texture) {
  gltest::SetOrthographicView(0, 1, 0, 1, -1, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glColor3f(1, 1, 1);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBindTexture(GL_TEXTURE_2D, texture);
  glClear(GL_COLOR_BUFFER_BIT);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  glTexCoord2f(1, 0);
  glVertex2f(1, 0);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glTexCoord2f(0, 1);
  glVertex2f(0, 1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

TEST_F(TgaTextureGlTest, FirstStoredRowIsTheBottomTopLeftFilesComeOutUpsideDown) {
  const Rgba red{200, 0, 0, 255}, blue{0, 0, 200, 255};
  // A picture with red on top, stored bottom row first and top row first.
  std::vector<uint8_t> bottomLeft = MakeTga(1, 2, 24, {blue, red}, 0x00);
  std::vector<uint8_t> topLeft = MakeTga(1, 2, 24, {red, blue}, 0x20);
  TgaTexture upright, flipped;
  ASSERT_TRUE(upright.LoadTgaTexture(Record(bottomLeft)));
  ASSERT_TRUE(flipped.LoadTgaTexture(Record(topLeft)));

  DrawFullScreen(upright.textureName);
  EXPECT_EQ(gltest::PixelAt(400, 450), (std::array<int, 3>{200, 0, 0}));
  EXPECT_EQ(gltest::PixelAt(400, 150), (std::array<int, 3>{0, 0, 200}));
  DrawFullScreen(flipped.textureName);
  EXPECT_EQ(gltest::PixelAt(400, 450), (std::array<int, 3>{0, 0, 200}));
  EXPECT_EQ(gltest::PixelAt(400, 150), (std::array<int, 3>{200, 0, 0}));
}

TEST_F(TgaTextureGlTest, FailuresCreateNoTextureAndClearTheOldName) {
  std::vector<uint8_t> good = testfixture::MakeSolidTga(4, 4, 24, {9, 9, 9, 0});
  TgaTexture texture;
  ASSERT_TRUE(texture.LoadTgaTexture(Record(good)));
  const uint8_t* firstPixels = texture.pixels;
  ASSERT_NE(firstPixels, nullptr);
  // A second good load replaces (and frees) the first buffer.
  ASSERT_TRUE(texture.LoadTgaTexture(Record(good)));
  EXPECT_NE(texture.pixels, nullptr);

  const GLint maxSide = gltest::GetInt(GL_MAX_TEXTURE_SIZE);
  std::vector<uint8_t> depth16 = good;
  depth16[16] = 16;
  std::vector<uint8_t> zeroWidth = good;
  zeroWidth[12] = 0;
  zeroWidth[14] = 7;
  std::vector<uint8_t> tooWide = good;
  tooWide[12] = static_cast<uint8_t>((maxSide + 1) & 0xFF);
  tooWide[13] = static_cast<uint8_t>((maxSide + 1) >> 8);
  std::vector<uint8_t> nothing;
  struct Case {
    const char* label;
    std::vector<uint8_t>* bytes;
  } cases[] = {{"depth 16", &depth16},
               {"width 0", &zeroWidth},
               {"wider than GL allows", &tooWide},
               {"missing resource", &nothing}};
  for (const Case& c : cases) {
    ASSERT_TRUE(texture.LoadTgaTexture(Record(good)));
    ASSERT_NE(texture.textureName, 0u);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Mesa hands out names upwards: a texture made by the failed load would
    // be probe + 1.
    GLuint probe = 0;
    glGenTextures(1, &probe);
    glDeleteTextures(1, &probe);

    MemoryFile record = c.bytes->empty() ? MemoryFile{} : Record(*c.bytes);
    EXPECT_FALSE(texture.LoadTgaTexture(record)) << c.label;
    EXPECT_EQ(texture.textureName, 0u) << c.label;
    EXPECT_EQ(texture.pixels, nullptr) << c.label;
    EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), 0) << c.label;
    EXPECT_FALSE(glIsTexture(probe + 1)) << c.label;
  }
  // Sizes parsed before the failure stay in the object.
  ASSERT_FALSE(texture.LoadTgaTexture(Record(zeroWidth)));
  EXPECT_EQ(texture.width, 0);
  EXPECT_EQ(texture.height, 7);
}

}  // namespace
