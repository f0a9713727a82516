// The cloud of tetrahedra on real GL: state left behind, the start-up pass,
// and the one-batch drawing against drawing each leaf on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl_test_support.h"
#include "overlay_gl_fixture.h"
#include "overlays/clouds.h"

using gltest::GetInt;
using gltest::GetMatrix;

namespace {

int ListLength(const CloudNode* node) {
  int n = 0;
  for (; node; node = node->next) ++n;
  return n;
}

// Drawing every leaf with its own push, translation and begin/end pair, as the
// cloud is defined; DrawClouds must put the same picture on screen.
void DrawCloudsLeafByLeaf(float z) {
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, z);
  glRotatef(cloudAngle, 0.0f, 1.0f, 0.0f);
  cloudAngle += 1.0f;
  for (const CloudNode* node = cloudList; node; node = node->next) {
    glPushMatrix();
    glTranslatef(node->position[0], node->position[1], node->position[2]);
    DrawCloudTetrahedron(node);
    glPopMatrix();
  }
  glPopMatrix();
}

class Clouds : public testing::Test {
 protected:
  void SetUp() override {
    overlaytest::SetDemoView();
    ReleaseCloudList();
    cloudList = BuildCloudTetrahedra(cloudDepth);
    cloudTexture.textureName = overlaytest::MakeVariedTexture();
  }
  void TearDown() override {
    glDeleteTextures(1, &cloudTexture.textureName);
    cloudTexture.textureName = 0;
    ReleaseCloudList();
    overlaytest::RestoreInitialState();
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
  cloudAngle = 359.0f;

  DrawClouds(-25.0f);

  EXPECT_EQ(cloudAngle, 360.0f);  // one degree per frame, never wrapped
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
  EXPECT_GT(overlaytest::CountLitPixels(overlaytest::ReadFrame()), 10000);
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
        cloudAngle = angle;
        draw(-25.0f);
        return overlaytest::ReadFrame();
      };
      const auto leafByLeaf = frameWith(DrawCloudsLeafByLeaf);
      const auto batch = frameWith(DrawClouds);
      const int lit = overlaytest::CountLitPixels(leafByLeaf);
      EXPECT_GT(lit, 20000);
      const auto difference = overlaytest::CompareFrames(leafByLeaf, batch);
      // Rounding moves a few edge pixels from one triangle to its neighbour.
      EXPECT_LT(difference.differingPixels, lit / 500);
      std::printf("clouds depth %d at %.0f degrees: %d lit pixels, %d differ\n", depth, angle, lit,
                  difference.differingPixels);
    }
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
  const float angle = cloudAngle;
  InitClouds();
  EXPECT_EQ(cloudAngle, angle);  // the turn carries on
}

// With the show's archive the clouds get their texture.
TEST_F(Clouds, StartUpLoadsTheCloudsImageFromTheArchive) {
  const std::string archive = std::string(TESSALINE_DATA_DIR) + "/data.dat";
  if (!dataArchive.OpenArchive(archive.c_str())) GTEST_SKIP() << "no generated archive at " << archive;
  glDeleteTextures(1, &cloudTexture.textureName);
  cloudTexture.textureName = 0;
  InitClouds();
  dataArchive.CloseArchive();
  EXPECT_NE(cloudTexture.textureName, 0u);
  EXPECT_GT(cloudTexture.width, 0);
  EXPECT_EQ(ListLength(cloudList), 4096);
}
