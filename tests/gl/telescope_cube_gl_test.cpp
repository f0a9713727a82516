// Telescoping cube: it clears the frame, draws the closed cube at the bottom
// of the sway, opens through itself at its top, and leaves texture
// generation off with its own texture bound.
#include <gtest/gtest.h>

#include "effect_gl_support.h"
#include "effects/telescope_cube.h"
#include "gl_test_support.h"
#include "show_state/slow_angles.h"

namespace {

const float kHalfPi = 1.5707964f;

}  // namespace

TEST(TelescopeCube, ClearsTheFrameAndLeavesTextureGenerationOff) {
  effecttest::ResetGlState();
  cubeTexture.textureName = effecttest::MakeTexture(1, 1, {10, 20, 30});
  glEnable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor3f(1.0f, 0.0f, 0.0f);
  glRectf(-10.0f, -10.0f, 10.0f, 10.0f);  // drawn earlier in the frame
  glColor3f(1.0f, 1.0f, 1.0f);
  glTranslatef(0.1f, 0.2f, 0.3f);
  const auto modelview = gltest::GetMatrix(GL_MODELVIEW_MATRIX);
  spinAngle = 30.0f;
  swayAngle = 0.4f;
  DrawTelescopeCube();
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  GLint mode = 0;
  glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &mode);
  EXPECT_EQ(mode, GL_SPHERE_MAP);
  EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(cubeTexture.textureName));
  EXPECT_TRUE(effecttest::SameMatrix(gltest::GetMatrix(GL_MODELVIEW_MATRIX), modelview));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(gltest::GetInt(GL_DEPTH_FUNC), GL_LEQUAL);
  const auto frame = effecttest::ReadFrame();
  for (size_t i = 0; i < frame.size(); i += 3) {
    ASSERT_FALSE(frame[i] == 255 && frame[i + 1] == 0) << "red left at pixel " << i / 3;
  }
  glDeleteTextures(1, &cubeTexture.textureName);
  cubeTexture.textureName = 0;
  spinAngle = swayAngle = 0.0f;
}

TEST(TelescopeCube, ClosedAtTheBottomOfTheSwayOpenAtTheTop) {
  // Untextured and unlit the cube is drawn in the current colour.
  effecttest::ResetGlState();
  spinAngle = 0.0f;
  swayAngle = -kHalfPi;
  DrawTelescopeCube();
  auto frame = effecttest::ReadFrame();
  // Closed cube of side 2 at 5 units: its front face spans x 400 +- 181 px,
  // y 300 +- 181 px; the back face's outline lies inside that.
  for (int x : {230, 300, 400, 500, 570}) {
    EXPECT_FALSE(effecttest::IsBlack(frame, x, 300)) << x;
    EXPECT_FALSE(effecttest::IsBlack(frame, 400, x - 100)) << x;
  }
  EXPECT_TRUE(effecttest::IsBlack(frame, 200, 300));
  EXPECT_TRUE(effecttest::IsBlack(frame, 600, 300));
  EXPECT_TRUE(effecttest::IsBlack(frame, 400, 100));
  const int closed = effecttest::CountNonBlack(frame);

  // Fully open (u = 2): the frames reach 7 units out of every face, so the
  // object spreads far beyond the closed cube's outline.
  swayAngle = kHalfPi;
  DrawTelescopeCube();
  frame = effecttest::ReadFrame();
  EXPECT_GT(effecttest::CountNonBlack(frame), closed);
  swayAngle = 0.0f;
}
