// Colour swirl: the matrices it leaves, and at time 0 a single texel column
// stretched over the quad.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "effects/colour_swirl.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"
#include "tests/support/feedback_capture.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"

namespace {

// 4 x 4 texels: column 0 reds, the other columns green or blue.
GLuint MakeColumnTexture() {
  std::vector<uint8_t> rgb;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (column == 0) {
        rgb.insert(rgb.end(), {static_cast<uint8_t>(100 + 40 * row), 0, 0});
      } else {
        rgb.insert(rgb.end(),
                   {0, static_cast<uint8_t>(60 * column), static_cast<uint8_t>(50 * row + 20)});
      }
    }
  }
  return gltest::MakeRgbTexture(4, 4, rgb);
}

}  // namespace

TEST(ColourSwirl, AtTimeZeroEverySIsZero) {
  gltest::ResetGlState();
  glDisable(GL_DEPTH_TEST);
  colorsTexture.textureName = MakeColumnTexture();
  glEnable(GL_TEXTURE_2D);
  sceneTimeline = {};
  DrawColourSwirl();
  const auto frame = gltest::ReadFrame();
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
  EXPECT_TRUE(gltest::IsBlack(frame, 5, 300));
  EXPECT_TRUE(gltest::IsBlack(frame, 795, 300));

  // Later the other columns come in.
  sceneTimeline.sceneTime = 4.0f;
  DrawColourSwirl();
  const auto later = gltest::ReadFrame();
  int others = 0;
  for (size_t i = 0; i < later.size(); i += 3) others += later[i + 1] > 0;
  EXPECT_GT(others, 1000);
  glDeleteTextures(1, &colorsTexture.textureName);
  colorsTexture.textureName = 0;
  sceneTimeline = {};
}

TEST(ColourSwirl, LeavesModelviewCurrentTextureMatrixIdentityAndItsTexture) {
  gltest::ResetGlState();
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
  EXPECT_TRUE(gltest::SameMatrix(gltest::GetMatrix(GL_MODELVIEW_MATRIX), modelview));
  EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(colorsTexture.textureName));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glDeleteTextures(1, &colorsTexture.textureName);
  colorsTexture.textureName = 0;
  sceneTimeline = {};
}

// The quad's corners as GL drew them at chosen times, against coordinates
// worked out here: each corner's (s, t) passes through the texture matrix,
// which turns it by tan(sin(T / 10)) degrees about x, then scales it by
// (sin T, cos T, sin(cos T)) and then moves it T / 8 along s. At time 0 that
// is by hand: every s is 0 and t is kept, so the corners carry (0, 1),
// (0, -sin 1), (0, 0) and (0, 2).
TEST(ColourSwirl, CornersCarryTheirTurnedScaledAndMovedCoordinates) {
  using namespace gltest;
  gltest::ResetGlState();
  const Matrix projection = Orthographic(-2, 2, -1.5, 1.5, 0, 5);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection.data());
  glMatrixMode(GL_MODELVIEW);
  // GL hands on coordinates through the texture matrix only while texturing is on.
  colorsTexture.textureName = gltest::MakeRgbTexture(1, 1, {200, 100, 50});
  glEnable(GL_TEXTURE_2D);
  const Matrix quad = projection * Translation(0, 0, -1.9);
  const double positions[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};

  sceneTimeline.sceneTime = 0.0f;
  const double byHand[4][2] = {{0, 1}, {0, -0.8414709848}, {0, 0}, {0, 2}};
  auto polygons = CapturePolygons(DrawColourSwirl);
  std::array<Corner, 4> corners;
  for (int c = 0; c < 4; ++c) {
    corners[c] = {ToWindow(quad, positions[c][0], positions[c][1], 0), byHand[c][0], byHand[c][1]};
  }
  size_t next = 0;
  EXPECT_EQ(CheckQuad(polygons, &next, corners), "") << "at time 0";

  for (const double time : {0.7, 2.5, 4.0, 13.1, 26.9}) {
    sceneTimeline.sceneTime = static_cast<float>(time);
    const double T = sceneTimeline.sceneTime;
    const double sinT = std::sin(T), cosT = std::cos(T);
    const Matrix textureMatrix = Translation(T / 8, 0, 0) * Scaling(sinT, cosT, std::sin(cosT)) *
                                 Rotation(std::tan(std::sin(T / 10)), 1, 0, 0);
    const double given[4][2] = {
        {0, sinT + 1}, {sinT, -std::sin(cosT)}, {1 - sinT, 0}, {1, cosT + 1}};
    for (int c = 0; c < 4; ++c) {
      const auto st = Apply(textureMatrix, {given[c][0], given[c][1], 0, 1});
      corners[c] = {ToWindow(quad, positions[c][0], positions[c][1], 0), st[0], st[1]};
    }
    polygons = CapturePolygons(DrawColourSwirl);
    next = 0;
    EXPECT_EQ(CheckQuad(polygons, &next, corners), "") << "at time " << time;
    EXPECT_EQ(next, polygons.size());
  }
  glDeleteTextures(1, &colorsTexture.textureName);
  colorsTexture.textureName = 0;
  gltest::ResetGlState();
  sceneTimeline = {};
}
