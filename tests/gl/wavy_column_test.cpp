// Wavy column: the first call draws nothing, the tables lag a frame, the top
// two entries stay 0, and the call leaves its translation on the modelview.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/wavy_column.h"
#include "show_state/scene_timeline.h"
#include "tests/support/feedback_capture.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"

TEST(WavyColumn, FirstCallDrawsNothingThenTheColumnAppears) {
  gltest::ResetGlState();
  ResetWavyColumn();
  sceneTimeline = {};
  sceneTimeline.sceneTime = 3.0f;
  glPushMatrix();
  DrawWavyColumn(0.0f, 0.0f, -6.0f, 0);
  glPopMatrix();
  EXPECT_EQ(gltest::CountLitPixels(gltest::ReadFrame()), 0);

  glPushMatrix();
  DrawWavyColumn(0.0f, 0.0f, -6.0f, 0);
  glPopMatrix();
  const auto frame = gltest::ReadFrame();
  EXPECT_GT(gltest::CountLitPixels(frame), 5000);
  // 5.5 units tall about y = 0 at 6 units: the middle is covered, the view's
  // far sides are not (radius at most 0.875 plus an offset of 0.55).
  EXPECT_FALSE(gltest::IsBlack(frame, 400, 300));
  EXPECT_TRUE(gltest::IsBlack(frame, 100, 300));
  EXPECT_TRUE(gltest::IsBlack(frame, 700, 300));
  sceneTimeline = {};
}

TEST(WavyColumn, TablesFollowThePreviousCallsTimeAndKeepTheTopAtZero) {
  gltest::ResetGlState();
  ResetWavyColumn();
  sceneTimeline = {};
  for (float t : {0.0f, 1.5f, 9.25f, 26.9f}) {
    SCOPED_TRACE(t);
    sceneTimeline.sceneTime = t;
    glPushMatrix();
    DrawWavyColumn(0.0f, 0.0f, -6.0f, 0);
    glPopMatrix();
    for (int i : {127, 128}) {
      EXPECT_EQ(ColumnRingAt(i).offset, 0.0f);
      EXPECT_EQ(ColumnRingAt(i).radius, 0.0f);
      EXPECT_EQ(ColumnRingAt(i).shift, 0.0f);
    }
    for (int i = 0; i < 127; ++i) {
      const ColumnRing ring = ColumnRingAt(i);
      ASSERT_GE(ring.radius, 0.35f - 1e-6f);
      ASSERT_LE(ring.radius, 1.25f + 1e-6f);
      ASSERT_GE(ring.offset, -0.55f - 1e-6f);
      ASSERT_LE(ring.offset, 0.55f + 1e-6f);
    }
    // Ring 0 from this call's time.
    EXPECT_FLOAT_EQ(ColumnRingAt(0).radius,
                    static_cast<float>(0.3 * std::sin(t) + 0.8 + 0.15 * std::sin(-0.8 * t)));
    EXPECT_FLOAT_EQ(ColumnRingAt(0).offset,
                    static_cast<float>(0.25 * std::sin(1.23 * t) + 0.3 * std::sin(0.9 * t)));
  }
  // At time 0 every radius is 0.3 sin(i/8) + 0.8 + 0.15 sin(i/3).
  sceneTimeline.sceneTime = 0.0f;
  glPushMatrix();
  DrawWavyColumn(0.0f, 0.0f, -6.0f, 0);
  glPopMatrix();
  EXPECT_FLOAT_EQ(ColumnRingAt(40).radius,
                  static_cast<float>(0.3 * std::sin(5.0) + 0.8 + 0.15 * std::sin(40 / 3.0)));
  EXPECT_FLOAT_EQ(ColumnRingAt(36).shift,
                  static_cast<float>(0.35 * std::sin(3.0) + 0.35 * std::sin(2.0)));
  sceneTimeline = {};
}

TEST(WavyColumn, LeavesItsTranslationAndTheTextureBound) {
  gltest::ResetGlState();
  const GLuint texture = gltest::MakeRgbTexture(1, 1, {90, 90, 90});
  sceneTimeline = {};
  DrawWavyColumn(2.2f, 0.5f, -4.6f, texture);
  const auto m = gltest::GetMatrix(GL_MODELVIEW_MATRIX);
  EXPECT_FLOAT_EQ(m[12], 2.2f);
  EXPECT_FLOAT_EQ(m[13], 0.5f - 2.75f);
  EXPECT_FLOAT_EQ(m[14], -4.6f);
  EXPECT_EQ(m[0], 1.0f);
  EXPECT_EQ(m[5], 1.0f);
  EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
  EXPECT_EQ(gltest::GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  glLoadIdentity();
  glDeleteTextures(1, &texture);
}

// Every quad of the column as GL drew it, against the column worked out here
// from the previous call's time: corners at ring i and i + 1 and columns j and
// j + 1, in the order (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1), the
// texture s of column j being the whole part of 4j / 48 plus the ring's shift.
// The two top rows, which close on the axis, are left out.
TEST(WavyColumn, QuadsRunRoundTheRingsWithTheirTextureColumns) {
  using namespace gltest;
  gltest::ResetGlState();
  const Matrix projection = Orthographic(-4, 4, -3.5, 3.5, -10, 10);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection.data());
  glMatrixMode(GL_MODELVIEW);
  glRotated(20, 1, 0, 0);
  ResetWavyColumn();
  const GLuint texture = gltest::MakeRgbTexture(1, 1, {200, 200, 200});
  const double time = 7.3;
  sceneTimeline.sceneTime = static_cast<float>(time);
  glPushMatrix();
  DrawWavyColumn(0.5f, 0.2f, -1.0f, texture);  // fills the tables from this time
  glPopMatrix();
  sceneTimeline.sceneTime = 9.0f;

  const auto polygons = CapturePolygons([&] {
    glPushMatrix();
    DrawWavyColumn(0.5f, 0.2f, -1.0f, texture);
    glPopMatrix();
  });

  const Matrix column = projection * Rotation(20, 1, 0, 0) * Translation(0.5, 0.2 - 2.75, -1);
  const auto shift = [&](int i) {
    return 0.35 * std::sin(0.78 * time + i / 12.0) + 0.35 * std::sin(-1.23 * time + i / 18.0);
  };
  const auto radius = [&](int i) {
    return 0.3 * std::sin(time + i / 8.0) + 0.8 + 0.15 * std::sin(-0.8 * time + i / 3.0);
  };
  const auto offset = [&](int i) {
    return 0.25 * std::sin(1.23 * time + i / 5.0) + 0.3 * std::sin(0.9 * time + i / 6.0);
  };
  const auto height = [](int i) { return i * 5.5 / 128; };
  const auto corner = [&](int ring, int j, int textureColumn) {
    const double a = 2 * M_PI * j / 48;
    const double r = 0.7 * radius(ring);
    return Corner{ToWindow(column, offset(ring) + r * std::cos(a), height(ring), r * std::sin(a)),
                  textureColumn + shift(ring), height(ring)};
  };
  size_t next = 0;
  int wrong = 0;
  for (int i = 0; i < 126; ++i) {
    for (int j = 0; j < 48; ++j) {
      const int n = 4 * j / 48, n1 = (4 * j + 4) / 48;
      const std::string problem = CheckQuad(
          polygons, &next,
          {corner(i, j, n), corner(i + 1, j, n), corner(i + 1, j + 1, n1), corner(i, j + 1, n1)});
      if (!problem.empty() && ++wrong <= 5) {
        ADD_FAILURE() << "ring " << i << ", column " << j << ": " << problem;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  glDeleteTextures(1, &texture);
  gltest::ResetGlState();
  sceneTimeline = {};
}
