// Telescoping cube: it clears the frame, draws the closed cube at the bottom
// of the sway, opens through itself at its top, and leaves texture
// generation off with its own texture bound.
#include <gtest/gtest.h>

#include "effects/telescope_cube.h"
#include "show_state/slow_angles.h"
#include "tests/support/feedback_capture.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"

namespace {

const float kHalfPi = 1.5707964f;

}  // namespace

TEST(TelescopeCube, ClearsTheFrameAndLeavesTextureGenerationOff) {
  gltest::ResetGlState();
  cubeTexture.textureName = gltest::MakeRgbTexture(1, 1, {10, 20, 30});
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
  EXPECT_TRUE(gltest::SameMatrix(gltest::GetMatrix(GL_MODELVIEW_MATRIX), modelview));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(gltest::GetInt(GL_DEPTH_FUNC), GL_LEQUAL);
  const auto frame = gltest::ReadFrame();
  for (size_t i = 0; i < frame.size(); i += 3) {
    ASSERT_FALSE(frame[i] == 255 && frame[i + 1] == 0) << "red left at pixel " << i / 3;
  }
  glDeleteTextures(1, &cubeTexture.textureName);
  cubeTexture.textureName = 0;
  spinAngle = swayAngle = 0.0f;
}

TEST(TelescopeCube, ClosedAtTheBottomOfTheSwayOpenAtTheTop) {
  // Untextured and unlit the cube is drawn in the current colour.
  gltest::ResetGlState();
  spinAngle = 0.0f;
  swayAngle = -kHalfPi;
  DrawTelescopeCube();
  auto frame = gltest::ReadFrame();
  // Closed cube of side 2 at 5 units: its front face spans x 400 +- 181 px,
  // y 300 +- 181 px; the back face's outline lies inside that.
  for (int x : {230, 300, 400, 500, 570}) {
    EXPECT_FALSE(gltest::IsBlack(frame, x, 300)) << x;
    EXPECT_FALSE(gltest::IsBlack(frame, 400, x - 100)) << x;
  }
  EXPECT_TRUE(gltest::IsBlack(frame, 200, 300));
  EXPECT_TRUE(gltest::IsBlack(frame, 600, 300));
  EXPECT_TRUE(gltest::IsBlack(frame, 400, 100));
  const int closed = gltest::CountLitPixels(frame);

  // Fully open (u = 2): the frames reach 7 units out of every face, so the
  // object spreads far beyond the closed cube's outline.
  swayAngle = kHalfPi;
  DrawTelescopeCube();
  frame = gltest::ReadFrame();
  EXPECT_GT(gltest::CountLitPixels(frame), closed);
  swayAngle = 0.0f;
}

// The whole cube as GL drew it, triangle by triangle, against the face layout
// worked out here: six faces in the order z = -1, z = +1, x = -1, x = +1,
// y = -1, y = +1, each with rings 0 to 3 (ten-point strips) and then the
// centre square, a face point (a, b) at plane offset c standing at (a, b, c),
// (c, a, b) or (a, c, b), ring k of the face on side s at s (1 - k u) and the
// centre square at s (1 - 4 u). The view is tilted so no face is seen edge-on.
TEST(TelescopeCube, FacesRingsAndCentresStandWhereTheirPlanesPutThem) {
  using namespace gltest;
  gltest::ResetGlState();
  const Matrix projection = Orthographic(-24, 24, -18, 18, -30, 30);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection.data());
  glMatrixMode(GL_MODELVIEW);
  glRotated(25, 1, 0, 0);
  glRotated(35, 0, 1, 0);
  spinAngle = 30.0f;
  swayAngle = 0.5f;
  const double u = std::sin(0.5) + 1.0;

  const auto polygons = CapturePolygons(DrawTelescopeCube);

  const Matrix cube = projection * Rotation(25, 1, 0, 0) * Rotation(35, 0, 1, 0) *
                      Rotation(30, 0, 0, 1) * Translation(0, 0, -5);
  enum Plane { XY, YZ, XZ };
  struct Face {
    const char* name;
    Plane plane;
    double side;
  };
  const Face faces[6] = {{"z = -1", XY, -1}, {"z = +1", XY, 1},  {"x = -1", YZ, -1},
                         {"x = +1", YZ, 1},  {"y = -1", XZ, -1}, {"y = +1", XZ, 1}};
  const auto place = [&](Plane plane, double a, double b, double c) {
    if (plane == XY) return ToWindow(cube, a, b, c);
    if (plane == YZ) return ToWindow(cube, c, a, b);
    return ToWindow(cube, a, c, b);
  };
  size_t next = 0;
  int wrong = 0;
  const auto report = [&](const Face& face, const std::string& part, const std::string& problem) {
    if (!problem.empty() && ++wrong <= 5) {
      ADD_FAILURE() << face.name << ", " << part << ": " << problem;
    }
  };
  for (const Face& face : faces) {
    for (int k = 0; k < 4; ++k) {
      const double o = 1 - 0.2 * k, i = o - 0.2, c = face.side * (1 - k * u);
      const double outline[10][2] = {{-o, o}, {-i, i}, {-o, -o}, {-i, -i}, {o, -o},
                                     {i, -i}, {o, o},  {i, i},   {-o, o},  {-i, i}};
      std::array<std::array<double, 3>, 10> p;
      for (int n = 0; n < 10; ++n) p[n] = place(face.plane, outline[n][0], outline[n][1], c);
      // A strip's odd triangles turn as (n + 1, n, n + 2).
      for (int n = 0; n < 8; ++n) {
        const std::string part = "ring " + std::to_string(k) + " triangle " + std::to_string(n);
        if (next >= polygons.size()) {
          report(face, part, "missing");
          continue;
        }
        report(face, part,
               n % 2 == 0 ? CheckTriangle(polygons[next], p[n], p[n + 1], p[n + 2])
                          : CheckTriangle(polygons[next], p[n + 1], p[n], p[n + 2]));
        ++next;
      }
    }
    const double c = face.side * (1 - 4 * u);
    const double square[4][2] = {{0.2, 0.2}, {0.2, -0.2}, {-0.2, -0.2}, {-0.2, 0.2}};
    std::array<Corner, 4> corners;
    for (int n = 0; n < 4; ++n) {
      // The sphere map gives the texture coordinates: only positions are compared.
      corners[n] = {place(face.plane, square[n][0], square[n][1], c), 0, 0};
    }
    report(face, "centre square", CheckQuad(polygons, &next, corners, 1e9));
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(next, polygons.size()) << "more polygons than the faces make";
  gltest::ResetGlState();
  spinAngle = swayAngle = 0.0f;
}
