// Embedded mesh lists and the three mesh-object effects: compiling draws
// nothing and leaves the material alone, calling applies the materials, and
// each effect leaves the state it documents.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "effects/lights_fog.h"
#include "effects/mesh_objects.h"
#include "overlays/embedded_meshes.h"
#include "platform/offscreen_context.h"
#include "show_state/mesh_lists.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"
#include "tests/support/feedback_capture.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"

namespace {

std::array<float, 4> Material(GLenum name) {
  std::array<float, 4> v{};
  glGetMaterialfv(GL_FRONT, name, v.data());
  return v;
}

void BuildAllLists() {
  meshList4 = BuildMeshList(embeddedMesh4);
  meshList3 = BuildMeshList(embeddedMesh3);
  meshList1 = BuildMeshList(embeddedMesh1);
  meshList2 = BuildMeshList(embeddedMesh2);
  meshList5 = BuildMeshList(embeddedMesh5);
}

// Each test builds its lists in a fresh context, as the start-up loading does.
class MeshObjects : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::RecreateOffscreenContext());
    gltest::ResetGlState();
    sceneTimeline = {};
  }
  void TearDown() override {
    sceneTimeline = {};
    stoneTexture.textureName = 0;
    veitexTexture.textureName = 0;
    marmorTexture.textureName = 0;
  }
};

}  // namespace

TEST_F(MeshObjects, CompilingDrawsNothingAndKeepsTheMaterial) {
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const auto diffuseBefore = Material(GL_DIFFUSE);
  const auto specularBefore = Material(GL_SPECULAR);
  BuildAllLists();
  for (GLuint list : {meshList1, meshList2, meshList3, meshList4, meshList5}) {
    EXPECT_TRUE(glIsList(list));
  }
  EXPECT_EQ(Material(GL_DIFFUSE), diffuseBefore);
  EXPECT_EQ(Material(GL_SPECULAR), specularBefore);
  const auto frame = gltest::ReadFrame();
  for (size_t i = 0; i < frame.size(); i += 3) {
    ASSERT_TRUE(frame[i] == 0 && frame[i + 1] == 0 && frame[i + 2] == 255);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

TEST_F(MeshObjects, CallingAListLeavesItsLastMaterialInForce) {
  BuildAllLists();
  glTranslatef(0.0f, 0.0f, -3.0f);
  glCallList(meshList1);  // switches from material 0 to material 1 after 792 faces
  const MeshMaterial& last = embeddedMesh1.materials[1];
  EXPECT_EQ(Material(GL_AMBIENT),
            (std::array<float, 4>{last.ambient[0], last.ambient[1], last.ambient[2], 1}));
  EXPECT_EQ(Material(GL_DIFFUSE),
            (std::array<float, 4>{last.diffuse[0], last.diffuse[1], last.diffuse[2], 1}));
  EXPECT_EQ(Material(GL_SPECULAR),
            (std::array<float, 4>{last.specular[0], last.specular[1], last.specular[2], 1}));
  EXPECT_EQ(Material(GL_EMISSION), (std::array<float, 4>{0, 0, 0, 1}));
  float shininess = 0;
  glGetMaterialfv(GL_BACK, GL_SHININESS, &shininess);
  EXPECT_EQ(shininess, 8.0f);
  // Drawn unlit and untextured the marble object covers the view's middle.
  EXPECT_GT(gltest::CountLitPixels(gltest::ReadFrame()), 10000);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshObjects, ChromeMeshLeavesStrictDepthAndNoBlendOrTextureGeneration) {
  BuildAllLists();
  stoneTexture.textureName = gltest::MakeRgbTexture(1, 1, {220, 220, 220});
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  EnablePointLight();
  const auto modelview = gltest::GetMatrix(GL_MODELVIEW_MATRIX);
  // A grey background: the multiplying second pass must leave it alone, since
  // only the mesh's own pixels pass its equal-depth test.
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  sceneTimeline.sceneTime = 5.0f;
  DrawChromeMesh();
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  GLint mode = 0;
  glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
  EXPECT_EQ(mode, GL_SPHERE_MAP);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_EQ(gltest::GetInt(GL_BLEND_SRC), GL_ZERO);
  EXPECT_EQ(gltest::GetInt(GL_BLEND_DST), GL_SRC_COLOR);
  EXPECT_EQ(gltest::GetInt(GL_DEPTH_WRITEMASK), GL_TRUE);
  EXPECT_EQ(gltest::GetInt(GL_DEPTH_FUNC), GL_LESS);
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(stoneTexture.textureName));
  EXPECT_TRUE(gltest::SameMatrix(gltest::GetMatrix(GL_MODELVIEW_MATRIX), modelview));
  // The object stands left of and below the centre, about 1.8 units away.
  const auto frame = gltest::ReadFrame();
  int left = 0, right = 0;
  for (int y = 0; y < 600; y += 2) {
    for (int x = 0; x < 800; x += 2) {
      const uint8_t* p = &frame[(y * 800 + x) * 3];
      if (p[0] != 128 || p[1] != 128 || p[2] != 128) (x < 400 ? left : right)++;
    }
  }
  for (int x : {0, 799}) {
    for (int y : {0, 599}) EXPECT_EQ(gltest::PixelAt(x, y), (std::array<int, 3>{128, 128, 128}));
  }
  EXPECT_GT(left, 5000);
  EXPECT_GT(left, 2 * right);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glDeleteTextures(1, &stoneTexture.textureName);
}

// The two passes as written, with every back face drawn.
static void ChromeWithoutCulling(float t) {
  auto place = [t] {
    glTranslatef(-0.4f, -0.2f, -1.8f);
    glRotatef(4.0f * t, 0.0f, 1.0f, 0.0f);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
  };
  glPushMatrix();
  place();
  glTexGenf(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGenf(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glBindTexture(GL_TEXTURE_2D, stoneTexture.textureName);
  glCallList(meshList3);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glPopMatrix();
  glPushMatrix();
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_EQUAL);
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  place();
  glCallList(meshList3);
  glPopMatrix();
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
}

TEST_F(MeshObjects, ChromeMeshCullingHidesNothingThatShows) {
  // Culling back faces must not change the picture: over a whole turn only
  // isolated pixels on silhouette edges may differ (where a back face's edge
  // pixel showed), a few in a hundred thousand.
  BuildAllLists();
  std::vector<uint8_t> rgb(16 * 16 * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(40 + (i * 53) % 200);
  stoneTexture.textureName = gltest::MakeRgbTexture(16, 16, rgb);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  for (float t = 0.0f; t < 90.0f; t += 7.5f) {
    SCOPED_TRACE(t);
    sceneTimeline.sceneTime = t;
    glDepthFunc(GL_LEQUAL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EnablePointLight();
    ChromeWithoutCulling(t);
    const auto reference = gltest::ReadFrame();
    glDepthFunc(GL_LEQUAL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawChromeMesh();
    const auto frame = gltest::ReadFrame();
    int drawn = 0, differing = 0;
    for (size_t i = 0; i < frame.size(); i += 3) {
      drawn += frame[i] || frame[i + 1] || frame[i + 2];
      differing += frame[i] != reference[i] || frame[i + 1] != reference[i + 1] ||
                   frame[i + 2] != reference[i + 2];
    }
    EXPECT_GT(drawn, 20000);
    EXPECT_LE(differing, 12);
  }
  glDeleteTextures(1, &stoneTexture.textureName);
}

TEST_F(MeshObjects, ScrollingStripLeavesLightOneAndAnIdentityTextureMatrix) {
  BuildAllLists();
  veitexTexture.textureName = gltest::MakeRgbTexture(1, 1, {100, 150, 200});
  glEnable(GL_TEXTURE_2D);
  const auto modelview = gltest::GetMatrix(GL_MODELVIEW_MATRIX);
  sceneTimeline.sceneTime = 7.0f;
  DrawScrollingStrip();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  EXPECT_EQ(gltest::GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
  EXPECT_TRUE(gltest::IsIdentity(gltest::GetMatrix(GL_TEXTURE_MATRIX)));
  EXPECT_TRUE(gltest::SameMatrix(gltest::GetMatrix(GL_MODELVIEW_MATRIX), modelview));
  EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(veitexTexture.textureName));
  // The strip lies below the eye's horizon in the near part of the view.
  const auto frame = gltest::ReadFrame();
  EXPECT_FALSE(gltest::IsBlack(frame, 400, 100));
  EXPECT_TRUE(gltest::IsBlack(frame, 400, 590));
  glDeleteTextures(1, &veitexTexture.textureName);
}

// The strip's texture slides by a quarter of its length per scene-time unit
// towards the near end: at time 6 every vertex stands where it stood at time
// 0 and carries its own t less 1.5, and the strip's own t grows towards its
// near end, so a texel shown at one place shows nearer the eye later.
TEST_F(MeshObjects, ScrollingStripTextureSlidesAQuarterPerUnitTowardsTheNearEnd) {
  using namespace gltest;
  BuildAllLists();
  veitexTexture.textureName = gltest::MakeRgbTexture(1, 1, {100, 150, 200});
  glEnable(GL_TEXTURE_2D);
  const Matrix projection = Orthographic(-3, 3, -2.25, 2.25, -5, 5);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection.data());
  glMatrixMode(GL_MODELVIEW);
  sceneTimeline.sceneTime = 0.0f;
  const auto still = CapturePolygons(DrawScrollingStrip);
  sceneTimeline.sceneTime = 6.0f;
  const auto moved = CapturePolygons(DrawScrollingStrip);

  ASSERT_FALSE(still.empty());
  ASSERT_EQ(moved.size(), still.size());
  int wrong = 0;
  const Vertex* nearest = &still[0][0];
  const Vertex* farthest = &still[0][0];
  for (size_t p = 0; p < still.size(); ++p) {
    ASSERT_EQ(moved[p].size(), still[p].size());
    for (size_t v = 0; v < still[p].size(); ++v) {
      const Vertex& before = still[p][v];
      const Vertex& after = moved[p][v];
      if (before.window[2] < nearest->window[2]) nearest = &before;
      if (before.window[2] > farthest->window[2]) farthest = &before;
      if (!Near(after.window, before.window) ||
          std::fabs(after.texture[0] - before.texture[0]) > 1e-5 ||
          std::fabs(after.texture[1] - (before.texture[1] - 1.5)) > 1e-5) {
        if (++wrong <= 3) {
          ADD_FAILURE() << "(" << before.texture[0] << ", " << before.texture[1] << ") became ("
                        << after.texture[0] << ", " << after.texture[1] << ")";
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(nearest->texture[1], farthest->texture[1] + 0.5);
  glDeleteTextures(1, &veitexTexture.textureName);
}

TEST_F(MeshObjects, SpinningMeshesAreFlatAtTimeZeroAndChangeOnlyTheTexture) {
  BuildAllLists();
  marmorTexture.textureName = gltest::MakeRgbTexture(1, 1, {250, 250, 250});
  glEnable(GL_TEXTURE_2D);
  const auto modelview = gltest::GetMatrix(GL_MODELVIEW_MATRIX);

  // Time 0: no turn (a zero axis) and a width factor of sin 0 = 0, so every
  // copy is flattened into the plane x = 0.3 at depths 0.81 .. 1.19, which the
  // perspective shows between x = 400 + 1.8107 * 0.3 / depth * 400, i.e.
  // 582 .. 669 px; a turn about y or z, or a broken matrix, would leave it.
  sceneTimeline.sceneTime = 0.0f;
  DrawSpinningMeshes();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  const auto flat = gltest::ReadFrame();
  EXPECT_GT(gltest::CountLitPixels(flat), 1000);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (x >= 580 && x <= 671) continue;
      ASSERT_TRUE(gltest::IsBlack(flat, x, y)) << x << "," << y;
    }
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  EXPECT_TRUE(gltest::SameMatrix(gltest::GetMatrix(GL_MODELVIEW_MATRIX), modelview));
  EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(marmorTexture.textureName));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  // Time 1: five copies right of centre, stacked at heights 0.25 .. -0.15.
  sceneTimeline.sceneTime = 1.0f;
  DrawSpinningMeshes();
  const auto frame = gltest::ReadFrame();
  EXPECT_GT(gltest::CountLitPixels(frame), 2000);
  EXPECT_TRUE(gltest::IsBlack(frame, 200, 300));
  // Copy i is centred at (0.3, 0.25 - i / 10, -1): 0.3 to the right is
  // 400 + 0.3 * 1.8107 * 400 = 617 in x.
  for (int i = 0; i < 5; ++i) {
    const int y = static_cast<int>(300 + (0.25 - i / 10.0) * 2.4142 * 300);
    EXPECT_FALSE(gltest::IsBlack(frame, 617, y)) << "copy " << i;
  }
  glDeleteTextures(1, &marmorTexture.textureName);
}

// The breathing scale is (sin T, cos T, 2) of the double-precision sine and
// cosine: every vertex of the five copies lands where the formulas put it.
TEST_F(MeshObjects, SpinningMeshesScaleByTheDoublePrecisionSineAndCosine) {
  BuildAllLists();
  const auto reference = [](double t) {
    for (int i = 0; i < 5; ++i) {
      glPushMatrix();
      glTranslatef(0.3f, static_cast<float>(0.25 - i / 10.0), -1.0f);
      glRotatef(static_cast<float>(t / 5), static_cast<float>(t / 5), 0.0f, 0.0f);
      glScalef(0.2f, 0.2f, 0.2f);
      glScalef(static_cast<float>(std::sin(t)), static_cast<float>(std::cos(t)), 2.0f);
      glCallList(meshList5);
      glPopMatrix();
    }
  };
  int differing = 0;
  for (int step = 1; step <= 60; ++step) {
    const float t = step * 0.45f + 0.017f;
    sceneTimeline.sceneTime = t;
    const auto drawn = gltest::Feedback(DrawSpinningMeshes);
    const auto expected = gltest::Feedback([&] { reference(t); });
    ASSERT_FALSE(expected.empty());
    if (drawn != expected) ++differing;
  }
  EXPECT_EQ(differing, 0) << "of 60 scene times";
}
