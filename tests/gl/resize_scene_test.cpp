// ResizeScene on real GL: viewport, the 45 degree perspective with near 0.1
// and far 100000, modelview current and identity; a height of 0 counts as 1.
#include <gtest/gtest.h>

#include <cmath>

#include "app/resize_scene.h"
#include "tests/support/gl_test_support.h"

namespace {

// Reads the projection matrix back in column-major order and checks the perspective terms; for
// example, f = 1/tan(22.5°) ≈ 2.414, so an aspect of 800/600 gives p[0] ≈ 1.811.
void ExpectPerspective(double aspect) {
  const auto p = gltest::GetMatrix(GL_PROJECTION_MATRIX);
  const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
  // Near is taken as 0.1f widened to double, so the expected depth terms match a float near plane.
  const double zNear = static_cast<double>(0.1f);
  const double zFar = 100000.0;
  EXPECT_NEAR(p[0], f / aspect, 1e-5);
  EXPECT_NEAR(p[5], f, 1e-5);
  EXPECT_NEAR(p[10], (zFar + zNear) / (zNear - zFar), 1e-6);
  EXPECT_NEAR(p[11], -1.0, 1e-7);
  EXPECT_NEAR(p[14], 2.0 * zFar * zNear / (zNear - zFar), 1e-6);
  EXPECT_EQ(p[15], 0.0f);
}

// Sets a different viewport, translates the modelview and leaves projection as the current mode,
// so each check after ResizeScene shows that it resets this state.
void Disturb() {
  glViewport(5, 6, 7, 8);
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(1.0f, 2.0f, 3.0f);
  glMatrixMode(GL_PROJECTION);
  glOrtho(0, 1, 0, 1, -1, 1);
}

}  // namespace

TEST(ResizeScene, ViewportProjectionAndIdentityModelview) {
  struct Size {
    int width, height;
  };
  // The sizes include a wide aspect and the 1 x 1 minimum.
  for (const Size size : {Size{800, 600}, Size{1024, 768}, Size{640, 200}, Size{1, 1}}) {
    Disturb();
    ResizeScene(size.width, size.height);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], size.width);
    EXPECT_EQ(viewport[3], size.height);
    ExpectPerspective(static_cast<double>(size.width) / size.height);
    EXPECT_EQ(gltest::GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_TRUE(gltest::IsIdentity(gltest::GetMatrix(GL_MODELVIEW_MATRIX)));
  }
}

TEST(ResizeScene, HeightZeroCountsAsOne) {
  Disturb();
  // A height of 0 must give a 1-pixel viewport and an aspect of 800/1.
  ResizeScene(800, 0);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 800);
  EXPECT_EQ(viewport[3], 1);
  ExpectPerspective(800.0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Restores a 4:3 projection so the context is not left with the 800:1 one.
  ResizeScene(800, 600);
}
