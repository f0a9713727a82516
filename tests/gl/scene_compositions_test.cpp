// Single compositions drawn at chosen scene times: which pictures reach the
// frame around their time thresholds (each tested texture painted one flat
// primary colour, the rest black), and every composition drawing safely
// without any data.
#include <gtest/gtest.h>

#include "effects/telescope_cube.h"
#include "overlays/clouds.h"
#include "show_state/scene_textures.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/scene_test_support.h"

using scenetest::DrawCompositionAt;
using scenetest::PaintTexture;

namespace {

struct PictureCase {
  float t;
  bool red, green, blue;  // which painted picture must show at the centre
};

void ExpectPictures(int slot, const PictureCase& c, int threshold) {
  DrawCompositionAt(slot, c.t);
  const auto rgb = gltest::PixelAt(400, 300);
  EXPECT_EQ(rgb[0] > threshold, c.red)
      << "t = " << c.t << ", centre " << rgb[0] << " " << rgb[1] << " " << rgb[2];
  EXPECT_EQ(rgb[1] > threshold, c.green)
      << "t = " << c.t << ", centre " << rgb[0] << " " << rgb[1] << " " << rgb[2];
  EXPECT_EQ(rgb[2] > threshold, c.blue)
      << "t = " << c.t << ", centre " << rgb[0] << " " << rgb[1] << " " << rgb[2];
}

}  // namespace

TEST(SceneCompositions, CloudScenePicturesFollowTheirOpenTimeRanges) {
  SCENETEST_REQUIRE_DATA();
  scenetest::ScratchShowDirectory dir("cloud_pictures");
  scenetest::FreshContextWithResources();
  PaintTexture(pyrtex2Texture.textureName, 255, 0, 0);
  PaintTexture(pyrtexTexture.textureName, 0, 255, 0);
  PaintTexture(pyrtex3Texture.textureName, 0, 0, 255);
  PaintTexture(cloudTexture.textureName, 0, 0, 0);
  PaintTexture(hvitTexture.textureName, 0, 0, 0);
  glColor4f(1, 1, 1, 1);

  // pyrtex2 is added only strictly between 10 and 20, under the first
  // picture; from just after 20 the third replaces the first.
  const PictureCase cases[] = {
      {0.0f, false, true, false},  {10.0f, false, true, false}, {10.25f, true, true, false},
      {19.75f, true, true, false}, {20.0f, false, true, false}, {20.25f, false, false, true},
      {26.0f, false, false, true},
  };
  for (const PictureCase& c : cases) ExpectPictures(9, c, 100);
}

TEST(SceneCompositions, MarbleSceneSwitchesPictureAtThirteen) {
  SCENETEST_REQUIRE_DATA();
  scenetest::ScratchShowDirectory dir("marble_pictures");
  scenetest::FreshContextWithResources();
  PaintTexture(phil1Texture.textureName, 255, 0, 0);
  PaintTexture(phil2Texture.textureName, 0, 255, 0);
  for (GLuint other :
       {marmorTexture.textureName, stoneTexture.textureName, hvitTexture.textureName})
    PaintTexture(other, 0, 0, 0);
  glColor4f(1, 1, 1, 1);

  // The picture is drawn with only the ambient light left on, so it is dim.
  const PictureCase cases[] = {
      {0.0f, true, false, false},
      {12.75f, true, false, false},
      {13.0f, false, true, false},
      {20.0f, false, true, false},
  };
  for (const PictureCase& c : cases) ExpectPictures(5, c, 20);
}

TEST(SceneCompositions, EveryCompositionDrawsWithoutAnyData) {
  // No archive, no loose images, no model: every surface falls back to the
  // default texture and the models draw nothing, but every slot still plays.
  scenetest::ScratchShowDirectory dir("no_data_scenes", /*withArchive=*/false, /*withModel=*/false);
  scenetest::FreshContextWithResources();
  for (int slot = 0; slot < kShowSceneCount; ++slot) {
    for (float t : {0.0f, 1.5f, 14.0f, 27.0f}) {
      SCOPED_TRACE(testing::Message() << "slot " << slot << " t " << t);
      DrawCompositionAt(slot, t);
      EXPECT_EQ(gltest::GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
    }
  }
  sceneTimeline = {};
}
