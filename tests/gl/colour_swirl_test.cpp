// Colour swirl: the matrices it leaves, and at time 0 a single texel column
// stretched over the quad.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "effect_gl_support.h"
#include "effects/colour_swirl.h"
#include "gl_test_support.h"
#include "resources/scene_textures.h"
#include "sequencer/scene_timeline.h"

namespace {

// 4 x 4 texels: column 0 reds, the other columns green or blue.
GLuint MakeColumnTexture() {
  std::vector<uint8_t> rgb;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (column == 0) {
        rgb.insert(rgb.end(), {static_cast<uint8_t>(100 + 40 * row), 0, 0});
      } else {
        rgb.insert(rgb.end(), {0, static_cast<uint8_t>(60 * column), static_cast<uint8_t>(50 * row + 20)});
      }
    }
  }
  return effecttest::MakeTexture(4, 4, rgb);
}

}  // namespace

TEST(ColourSwirl, AtTimeZeroEverySIsZero) {
  effecttest::ResetGlState();
  glDisable(GL_DEPTH_TEST);
  colorsTexture.textureName = MakeColumnTexture();
  glEnable(GL_TEXTURE_2D);
  sceneTimeline = {};
  DrawColourSwirl();
  const auto frame = effecttest::ReadFrame();
  std::set<int> reds;
  int sampled = 0;
  // The quad spans x 400 +- 381 px and the whole height.
  for (int y = 5; y < 600; y += 10) {
    for (int x = 30; x < 770; x += 10) {
      const uint8_t* p = &frame[(y * 800 + x) * 3];
      ++sampled;
      ASSERT_TRUE(p[1] == 0 && p[2] == 0 && p[0] >= 100) << x << "," << y;
      reds.insert(p[0]);
    }
  }
  EXPECT_GT(reds.size(), 1u);  // t still varies: several texels of column 0
  EXPECT_TRUE(effecttest::IsBlack(frame, 5, 300));
  EXPECT_TRUE(effecttest::IsBlack(frame, 795, 300));

  // Later the other columns come in.
  sceneTimeline.sceneTime = 4.0f;
  DrawColourSwirl();
  const auto later = effecttest::ReadFrame();
  int others = 0;
  for (size_t i = 0; i < later.size(); i += 3) others += later[i + 1] > 0;
  EXPECT_GT(others, 1000);
  glDeleteTextures(1, &colorsTexture.textureName);
  colorsTexture.textureName = 0;
  sceneTimeline = {};
}

TEST(ColourSwirl, LeavesModelviewCurrentTextureMatrixIdentityAndItsTexture) {
  effecttest::ResetGlState();
  colorsTexture.textureName = MakeColumnTexture();
  glMatrixMode(GL_TEXTURE);
  glScalef(3.0f, 3.0f, 1.0f);  // whatever was there is replaced by identity
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(0.0f, 1.0f, 0.0f);
  const auto modelview = gltest::GetMatrix(GL_MODELVIEW_MATRIX);
  sceneTimeline = {};
  sceneTimeline.sceneTime = 17.3f;
  DrawColourSwirl();
  EXPECT_EQ(gltest::GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
  EXPECT_TRUE(gltest::IsIdentity(gltest::GetMatrix(GL_TEXTURE_MATRIX)));
  EXPECT_TRUE(effecttest::SameMatrix(gltest::GetMatrix(GL_MODELVIEW_MATRIX), modelview));
  EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(colorsTexture.textureName));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glDeleteTextures(1, &colorsTexture.textureName);
  colorsTexture.textureName = 0;
  sceneTimeline = {};
}
