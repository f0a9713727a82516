// Colour swirl: the matrices it leaves, and at time 0 a single texel column
// stretched over the quad.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "effect_gl_support.h"
#include "effects/colour_swirl.h"
#include "gl_test_support.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"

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

// The sines, cosines and tangent are the double-precision ones of the scene
// time, rounded to float only where GL takes them: the texture matrix and the
// coordinates match, value for value, those of the formulas computed here.
TEST(ColourSwirl, TextureMatrixAndCoordinatesFollowTheDoublePrecisionFormulas) {
  effecttest::ResetGlState();
  const auto reference = [](double t) {
    const double s = std::sin(t);
    const double c = std::cos(t);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -1.9f);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslatef(static_cast<float>(t / 8), 0.0f, 0.0f);
    glScalef(static_cast<float>(s), static_cast<float>(c), static_cast<float>(std::sin(c)));
    glRotatef(static_cast<float>(std::tan(std::sin(t / 10))), static_cast<float>(std::cos(t / 20)),
              0.0f, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, static_cast<float>(s + 1));
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glTexCoord2f(static_cast<float>(s), static_cast<float>(-std::sin(c)));
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glTexCoord2f(static_cast<float>(1 - s), 0.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, static_cast<float>(c + 1));
    glVertex3f(1.0f, 1.0f, 0.0f);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
  };
  int differing = 0;
  for (int step = 1; step <= 270; ++step) {
    const float t = step * 0.1f + 0.013f;
    sceneTimeline.sceneTime = t;
    const auto drawn = effecttest::Feedback(DrawColourSwirl);
    const auto expected = effecttest::Feedback([&] { reference(t); });
    ASSERT_FALSE(expected.empty());
    if (drawn != expected) ++differing;
  }
  EXPECT_EQ(differing, 0) << "of 270 scene times";
  sceneTimeline = {};
}
