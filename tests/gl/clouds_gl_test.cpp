// The cloud of tetrahedra on real GL: state left behind, the start-up pass,
// and the one-batch drawing against drawing each leaf on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlays/clouds.h"
#include "resources/data_files.h"
#include "tests/support/feedback_capture.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"
#include "tests/support/reference_drawings.h"

using gltest::DrawCloudsLeafByLeaf;
using gltest::GetInt;
using gltest::GetMatrix;

namespace {

int ListLength(const CloudNode* node) {
  int n = 0;
  for (; node; node = node->next) ++n;
  return n;
}

class Clouds : public testing::Test {
 protected:
  void SetUp() override {
    gltest::ResetGlStateWithTexturing();
    ReleaseCloudList();
    cloudList = BuildCloudTetrahedra(kCloudDepth);
    cloudTexture.textureName = gltest::MakeVariedTexture();
  }
  void TearDown() override {
    glDeleteTextures(1, &cloudTexture.textureName);
    cloudTexture.textureName = 0;
    ReleaseCloudList();
    gltest::RestoreInitialState();
  }
};

}  // namespace

TEST_F(Clouds, DrawLeavesColourWhiteBlendAndTexGenOffAndTheModelview) {
  glLoadIdentity();
  glTranslatef(0.0f, 1.0f, -2.0f);
  const auto before = GetMatrix(GL_MODELVIEW_MATRIX);
  glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_GEN_S);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  SetCloudAngle(359.0f);

  DrawClouds(-25.0f);

  EXPECT_EQ(CloudAngle(), 360.0f);  // one degree per frame, never wrapped
  EXPECT_EQ(GetMatrix(GL_MODELVIEW_MATRIX), before);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE);
  GLint modes[2] = {};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  EXPECT_EQ(modes[0], GL_FILL);
  EXPECT_EQ(modes[1], GL_FILL);
  EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(cloudTexture.textureName));
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 1.0f);
  EXPECT_EQ(colour[1], 1.0f);
  EXPECT_EQ(colour[2], 1.0f);
  GLfloat texCoord[4] = {};
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
  EXPECT_EQ(texCoord[0], 0.0f);
  EXPECT_EQ(texCoord[1], 0.0f);
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_GT(gltest::CountLitPixels(gltest::ReadFrame()), 10000);
}

TEST_F(Clouds, SingleTetrahedronLeavesTheSameState) {
  glColor3f(0.0f, 1.0f, 0.0f);
  glEnable(GL_TEXTURE_GEN_T);
  glEnable(GL_BLEND);
  DrawCloudTetrahedron(cloudList);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[1], 1.0f);
  EXPECT_EQ(colour[0], 1.0f);
}

// One batch with the leaves' translations folded into the vertices: the same
// picture up to rounding where a triangle edge crosses a pixel centre. Depth 1
// makes the first leaf, drawn in the caller's colour, large on screen.
TEST_F(Clouds, OneBatchDrawsTheSamePictureAsLeafByLeaf) {
  glEnable(GL_DEPTH_TEST);
  glNormal3f(0.3f, 0.5f, 0.8f);
  for (const int depth : {1, 6}) {
    ReleaseCloudList();
    cloudList = BuildCloudTetrahedra(depth);
    for (const float angle : {0.0f, 37.0f, 200.0f}) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << ", angle " << angle);
      const auto frameWith = [&](void (*draw)(float)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, 5.0f);  // like the scene's camera, a little back
        glColor3f(1.0f, 0.2f, 0.2f);     // the first leaf is drawn in this colour
        SetCloudAngle(angle);
        draw(-25.0f);
        return gltest::ReadFrame();
      };
      const auto leafByLeaf = frameWith(DrawCloudsLeafByLeaf);
      const auto batch = frameWith(DrawClouds);
      const int lit = gltest::CountLitPixels(leafByLeaf);
      EXPECT_GT(lit, 20000);
      const auto difference = gltest::CompareFrames(leafByLeaf, batch);
      // Rounding moves a few edge pixels from one triangle to its neighbour.
      EXPECT_LT(difference.differingPixels, lit / 500);
      std::printf("clouds depth %d at %.0f degrees: %d lit pixels, %d differ\n", depth, angle, lit,
                  difference.differingPixels);
    }
  }
}

// Each tetrahedron as GL drew it, against corners worked out here: corner 1
// at (-a, -a, a), 2 at (a, -a, a), 3 at (0, a, 0) and 4 at (0, -1.25 a,
// -1.25 a) about its position, for half-extent a; the triangles (1, 2, 3),
// (4, 1, 3), (2, 4, 3) and (1, 4, 2), each turning in that order. The leaves
// come in the order of their paths from the root (corner 1's copy first), each
// copy half the size at its parent's position plus half the parent's corner.
// Checked for one leaf drawn on its own and for the whole cloud in one call.
TEST_F(Clouds, TetrahedraHaveTheirFourTrianglesAtTheirCorners) {
  using namespace gltest;
  struct Leaf {
    double position[3];
    double size;
  };
  const auto cornersOf = [](const Leaf& leaf) {
    const double a = leaf.size;
    const double offsets[4][3] = {{-a, -a, a}, {a, -a, a}, {0, a, 0}, {0, -1.25 * a, -1.25 * a}};
    std::array<std::array<double, 3>, 4> corners;
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 3; ++k) corners[c][k] = leaf.position[k] + offsets[c][k];
    return corners;
  };
  std::vector<Leaf> leaves = {{{0, 0, 0}, 10}};
  for (int level = 1; level <= kCloudDepth; ++level) {
    std::vector<Leaf> children;
    for (const Leaf& parent : leaves) {
      for (const auto& corner : cornersOf(parent)) {
        Leaf child{{}, parent.size / 2};
        for (int k = 0; k < 3; ++k) child.position[k] = (parent.position[k] + corner[k]) / 2;
        children.push_back(child);
      }
    }
    leaves = children;
  }
  ASSERT_EQ(leaves.size(), 4096u);

  const Matrix projection = Orthographic(-32, 32, -24, 24, -10, 70);  // nothing clipped
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection.data());
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotated(20, 1, 0, 0);  // no face seen edge-on
  const int triangles[4][3] = {{0, 1, 2}, {3, 0, 2}, {1, 3, 2}, {0, 3, 1}};
  const auto check = [&](const std::vector<Polygon>& polygons, const Matrix& place,
                         const std::vector<Leaf>& expected) {
    ASSERT_EQ(polygons.size(), 4 * expected.size());
    int wrong = 0;
    for (size_t n = 0; n < expected.size(); ++n) {
      std::array<std::array<double, 3>, 4> at;
      const auto corners = cornersOf(expected[n]);
      for (int c = 0; c < 4; ++c) {
        at[c] = ToWindow(place, corners[c][0], corners[c][1], corners[c][2]);
      }
      for (int f = 0; f < 4; ++f) {
        const std::string problem = CheckTriangle(polygons[4 * n + f], at[triangles[f][0]],
                                                  at[triangles[f][1]], at[triangles[f][2]]);
        if (!problem.empty() && ++wrong <= 5) {
          ADD_FAILURE() << "leaf " << n << ", triangle " << f + 1 << ": " << problem;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  };

  {
    SCOPED_TRACE("one leaf on its own");
    CloudNode* node = cloudList;
    for (int n = 0; n < 1234; ++n) node = node->next;
    const Leaf leaf = leaves[1234];
    glPushMatrix();
    glTranslated(0, 0, -25);
    const auto polygons = CapturePolygons([&] {
      glTranslatef(node->position[0], node->position[1], node->position[2]);
      DrawCloudTetrahedron(node);
    });
    glPopMatrix();
    // The leaf's own corners about its translated origin.
    const Leaf atOrigin{{0, 0, 0}, leaf.size};
    check(polygons,
          projection * Rotation(20, 1, 0, 0) * Translation(0, 0, -25) *
              Translation(leaf.position[0], leaf.position[1], leaf.position[2]),
          {atOrigin});
  }
  {
    SCOPED_TRACE("the whole cloud");
    SetCloudAngle(30.0f);
    const auto polygons = CapturePolygons([] { DrawClouds(-25.0f); });
    check(polygons,
          projection * Rotation(20, 1, 0, 0) * Translation(0, 0, -25) * Rotation(30, 0, 1, 0),
          leaves);
  }
}

TEST_F(Clouds, StartUpBuildsAFreshListEachTime) {
  ReleaseCloudList();
  InitClouds();
  ASSERT_NE(cloudList, nullptr);
  EXPECT_EQ(ListLength(cloudList), 4096);
  // A second start-up (after a display-mode switch) replaces the list rather
  // than adding to it; the sanitizer build checks the old one was freed.
  InitClouds();
  EXPECT_EQ(ListLength(cloudList), 4096);
  const float angle = CloudAngle();
  InitClouds();
  EXPECT_EQ(CloudAngle(), angle);  // the turn carries on
}

// With the show's archive the clouds get their texture.
TEST_F(Clouds, StartUpLoadsTheCloudsImageFromTheArchive) {
  const std::string archive = std::string(TESSALINE_DATA_DIR) + "/" + kDataArchiveFileName;
  if (!dataArchive.OpenArchive(archive.c_str()))
    GTEST_SKIP() << "no generated archive at " << archive;
  glDeleteTextures(1, &cloudTexture.textureName);
  cloudTexture.textureName = 0;
  InitClouds();
  dataArchive.CloseArchive();
  EXPECT_NE(cloudTexture.textureName, 0u);
  EXPECT_GT(cloudTexture.width, 0);
  EXPECT_EQ(ListLength(cloudList), 4096);
}
