// Cube lattice: the state it leaves, its angle step, and at time 0 a block of
// unturned cubes exactly where their centres put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/cube_lattice.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"
#include "tests/support/feedback_capture.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"

namespace {

// Does the eye ray through pixel centre (px, py) hit any of the 125 axis-aligned
// cubes of side 2 centred at (5i - 12, 5j - 12, 5k - 12 - 20)?
bool RayHitsUnturnedLattice(double px, double py) {
  const double tanHalf = std::tan(22.5 * 3.14159265358979 / 180.0);
  const double dx = ((px + 0.5) / 400.0 - 1.0) * tanHalf * 800.0 / 600.0;
  const double dy = ((py + 0.5) / 300.0 - 1.0) * tanHalf;
  const double d[3] = {dx, dy, -1.0};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      for (int k = 0; k < 5; ++k) {
        const double c[3] = {5.0 * i - 12, 5.0 * j - 12, 5.0 * k - 12 - 20};
        double enter = 0, leave = 1e9;
        for (int a = 0; a < 3; ++a) {
          const double t1 = (c[a] - 1 - 0) / d[a], t2 = (c[a] + 1 - 0) / d[a];
          enter = std::max(enter, std::min(t1, t2));
          leave = std::min(leave, std::max(t1, t2));
        }
        if (enter < leave) return true;
      }
    }
  }
  return false;
}

}  // namespace

TEST(CubeLattice, AtTimeZeroTheCubesStandUnturned) {
  gltest::ResetGlState();
  sceneTimeline = {};
  SetLatticeAngle(-1.0f);  // the call's step makes it 0: the block unturned too
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  DrawCubeLattice();
  EXPECT_EQ(LatticeAngle(), 0.0f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  const auto frame = gltest::ReadFrame();
  // Compare coverage on a grid of pixels away from any outline (all four
  // neighbours two pixels off agree).
  int compared = 0, mismatched = 0;
  for (int y = 4; y < 600; y += 12) {
    for (int x = 4; x < 800; x += 12) {
      const bool hit = RayHitsUnturnedLattice(x, y);
      if (RayHitsUnturnedLattice(x - 2, y) != hit || RayHitsUnturnedLattice(x + 2, y) != hit ||
          RayHitsUnturnedLattice(x, y - 2) != hit || RayHitsUnturnedLattice(x, y + 2) != hit) {
        continue;
      }
      ++compared;
      if (hit == gltest::IsBlack(frame, x, y)) ++mismatched;
    }
  }
  EXPECT_GT(compared, 2500);
  EXPECT_EQ(mismatched, 0);
  SetLatticeAngle(0.0f);
}

TEST(CubeLattice, LeavesAdditiveBlendingFilledFacesAndItsTexture) {
  gltest::ResetGlState();
  sceneTimeline = {};
  sceneTimeline.sceneTime = 12.0f;
  bgTexture.textureName = gltest::MakeRgbTexture(1, 1, {50, 60, 70});
  glEnable(GL_TEXTURE_2D);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glTranslatef(3.0f, 0.0f, 0.0f);
  const auto modelview = gltest::GetMatrix(GL_MODELVIEW_MATRIX);
  SetLatticeAngle(41.0f);
  DrawCubeLattice();
  EXPECT_EQ(LatticeAngle(), 42.0f);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(gltest::GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(gltest::GetInt(GL_BLEND_DST), GL_ONE);
  GLint modes[2] = {};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  EXPECT_EQ(modes[0], GL_FILL);
  EXPECT_EQ(modes[1], GL_FILL);
  EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(bgTexture.textureName));
  EXPECT_TRUE(gltest::SameMatrix(gltest::GetMatrix(GL_MODELVIEW_MATRIX), modelview));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(gltest::GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
  // Additive: where cubes overlap the texel colour adds up.
  const auto frame = gltest::ReadFrame();
  int brighter = 0;
  for (size_t i = 0; i < frame.size(); i += 3) brighter += frame[i] > 60;
  EXPECT_GT(brighter, 0);
  glDeleteTextures(1, &bgTexture.textureName);
  bgTexture.textureName = 0;
  sceneTimeline = {};
  SetLatticeAngle(0.0f);
}

// Every face of every cube, corner by corner: where it lands and which texture
// coordinate it carries, against the cube's face table. The x = +1 face maps
// (0, 1) to two corners; a turn of the cubes and of the block that is neither
// zero nor a right angle keeps every corner apart on screen.
TEST(CubeLattice, EveryFaceCarriesItsTextureCoordinatesAtItsCorners) {
  using namespace gltest;
  struct FaceCorner {
    double s, t, x, y, z;
  };
  const FaceCorner faces[6][4] = {
      {{1, 0, 1, 1, 1}, {1, 1, 1, 1, -1}, {0, 1, -1, 1, -1}, {0, 0, -1, 1, 1}},      // y = +1
      {{1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}, {0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}},      // z = +1
      {{0, 1, 1, 1, 1}, {0, 0, 1, -1, 1}, {1, 0, 1, -1, -1}, {0, 1, 1, 1, -1}},      // x = +1
      {{1, 1, -1, 1, 1}, {0, 1, -1, 1, -1}, {0, 0, -1, -1, -1}, {1, 0, -1, -1, 1}},  // x = -1
      {{1, 0, -1, -1, 1}, {1, 1, -1, -1, -1}, {0, 1, 1, -1, -1}, {0, 0, 1, -1, 1}},  // y = -1
      {{0, 0, 1, -1, -1}, {1, 0, -1, -1, -1}, {1, 1, -1, 1, -1}, {0, 1, 1, 1, -1}},  // z = -1
  };
  gltest::ResetGlState();
  // A view wide and deep enough that no face is clipped.
  const Matrix projection = Orthographic(-40, 40, -30, 30, -30, 60);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection.data());
  glMatrixMode(GL_MODELVIEW);
  sceneTimeline = {};
  sceneTimeline.sceneTime = 37.0f;  // each cube turned 18.5 degrees about (1, 1, 1)
  SetLatticeAngle(10.0f);           // the block turned 11 degrees about x, y and z

  const auto polygons = CapturePolygons(DrawCubeLattice);

  const Matrix block = projection * Translation(0, 0, -20) * Rotation(11, 1, 0, 0) *
                       Rotation(11, 0, 1, 0) * Rotation(11, 0, 0, 1);
  size_t next = 0;
  int wrong = 0;
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      for (int k = 0; k < 5; ++k) {
        const Matrix cube =
            block * Translation(5.0 * i - 12, 5.0 * j - 12, 5.0 * k - 12) * Rotation(18.5, 1, 1, 1);
        for (int f = 0; f < 6; ++f) {
          std::array<Corner, 4> corners;
          for (int c = 0; c < 4; ++c) {
            const FaceCorner& fc = faces[f][c];
            corners[c] = {ToWindow(cube, fc.x, fc.y, fc.z), fc.s, fc.t};
          }
          const std::string problem = CheckQuad(polygons, &next, corners);
          if (!problem.empty() && ++wrong <= 5) {
            ADD_FAILURE() << "cube " << i << j << k << ", face " << f << ": " << problem;
          }
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(next, polygons.size()) << "more polygons than faces";
  gltest::ResetGlState();
  sceneTimeline = {};
  SetLatticeAngle(0.0f);
}
