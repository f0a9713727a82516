// Start-up loading against real Mesa GL and the generated data: the fixed GL
// state, the textures and mesh lists it makes, the order of the random draws,
// the models' start animations, missing files, and repeated re-creation.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "effects/shard_field.h"
#include "effects/telescope_cube.h"
#include "gl_test_support.h"
#include "overlays/clouds.h"
#include "overlays/dot_fountain.h"
#include "resources/data_archive.h"
#include "resources/data_files.h"
#include "resources/md2_animation.h"
#include "scene_test_support.h"
#include "sequencer/startup_release.h"
#include "show_state/mesh_lists.h"
#include "show_state/scene_models.h"
#include "show_state/scene_textures.h"

using scenetest::FreshContextWithResources;
using scenetest::ScratchShowDirectory;

namespace {

struct ModelStart {
  const char* name;
  Md2Model* model;
  int startValue;
};
const ModelStart kModelStarts[] = {
    {"sceneModel4", &sceneModel4, kFigureAnimationsPlayed.slot4},
    {"sceneModel3", &sceneModel3, kFigureAnimationsPlayed.slot3},
    {"sceneModel12", &sceneModel12, kFigureAnimationsPlayed.slot12},
};

void ExpectModelsAtStartAnimations() {
  for (const ModelStart& start : kModelStarts) {
    SCOPED_TRACE(start.name);
    const Md2Model& model = *start.model;
    ASSERT_FALSE(model.animations.empty());
    const int expected = start.startValue % static_cast<int>(model.animations.size());
    EXPECT_EQ(model.currentAnimation, expected);
    EXPECT_EQ(model.currentFrame, model.animations[expected].firstFrame);
  }
}

// A 2 x 3 uncompressed 24-bit TGA, every texel the same colour.
void WriteSmallTga(const std::string& path) {
  unsigned char header[18] = {};
  header[2] = 2;
  header[12] = 2;  // width 2
  header[14] = 3;  // height 3
  header[16] = 24;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  const unsigned char bgr[3] = {10, 200, 30};
  for (int i = 0; i < 6; ++i) out.write(reinterpret_cast<const char*>(bgr), 3);
}

}  // namespace

TEST(StartupLoading, SetsTheFixedStateAndMakesEveryTextureAndList) {
  SCENETEST_REQUIRE_DATA();
  ScratchShowDirectory dir("fixed_state");
  FreshContextWithResources();

  GLfloat clear[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 0.0f);
  EXPECT_FLOAT_EQ(clear[3], 0.5f);
  GLfloat clearDepth = 0;
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
  EXPECT_FLOAT_EQ(clearDepth, 1.0f);
  EXPECT_EQ(gltest::GetInt(GL_SHADE_MODEL), GL_SMOOTH);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(gltest::GetInt(GL_DEPTH_FUNC), GL_LEQUAL);
  EXPECT_EQ(gltest::GetInt(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  // Fog is set up for the tunnel but stays off.
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  EXPECT_EQ(gltest::GetInt(GL_FOG_MODE), GL_LINEAR);
  GLfloat fogEnd = 0;
  glGetFloatv(GL_FOG_END, &fogEnd);
  EXPECT_FLOAT_EQ(fogEnd, 30.0f);

  for (GLuint list : {meshList1, meshList2, meshList3, meshList4, meshList5})
    EXPECT_TRUE(glIsList(list)) << "mesh list " << list;

  EXPECT_EQ(dataArchive.isOpen, 1);
  for (const SceneImage& image : sceneImages) {
    SCOPED_TRACE(image.fileName);
    EXPECT_NE(image.texture->textureName, 0u);
    EXPECT_TRUE(glIsTexture(image.texture->textureName));
    EXPECT_GT(image.texture->width, 0);
  }
  for (const TgaTexture* own : {&cloudTexture, &particleTexture, &cubeTexture, &dotTexture})
    EXPECT_TRUE(glIsTexture(own->textureName));
  // Every image name is distinct: no two images share one texture.
  for (int i = 0; i < kSceneImageCount; ++i)
    for (int j = i + 1; j < kSceneImageCount; ++j)
      EXPECT_NE(sceneImages[i].texture->textureName, sceneImages[j].texture->textureName);

  ExpectModelsAtStartAnimations();
  EXPECT_NE(cloudList, nullptr);
}

TEST(StartupLoading, DrawsRandomValuesForParticlesThenShardsThenFountain) {
  SCENETEST_REQUIRE_DATA();
  ScratchShowDirectory dir("random_order");
  FreshContextWithResources();

  // The three initialisers on their own, in the binding order, from the
  // generator's start: the loading must reproduce exactly these layouts. Both
  // runs start from zeroed tables, since a shard speed its flags leave
  // unwritten keeps its earlier value.
  std::memset(shardRects, 0, sizeof shardRects);
  std::memset(particles, 0, sizeof particles);
  platform::ResetRand(1);
  particleTexture.ReleasePixels();
  InitParticleField();
  InitShardField();
  dotTexture.ReleasePixels();
  InitDotFountain();
  const uint64_t draws = platform::RandDrawCount();
  std::vector<ShardRect> shards(shardRects, shardRects + kShardCount);
  std::vector<Particle> fountain(particles, particles + kParticleCount);

  std::memset(shardRects, 0, sizeof shardRects);
  std::memset(particles, 0, sizeof particles);
  platform::ResetRand(1);
  ASSERT_TRUE(LoadStartupResources());

  EXPECT_EQ(platform::RandDrawCount(), draws);
  EXPECT_EQ(0, std::memcmp(shards.data(), shardRects, sizeof shardRects));
  EXPECT_EQ(0, std::memcmp(fountain.data(), particles, sizeof particles));
  // The same draws in another order would lay the shards out differently.
  std::memset(shardRects, 0, sizeof shardRects);
  platform::ResetRand(1);
  InitShardField();
  EXPECT_NE(0, std::memcmp(shards.data(), shardRects, sizeof shardRects));
}

TEST(StartupLoading, ReloadPutsModelsBackAtTheirStartFrames) {
  SCENETEST_REQUIRE_DATA();
  ScratchShowDirectory dir("model_restart");
  FreshContextWithResources();
  ExpectModelsAtStartAnimations();
  // Move every model away from its start as a running show would.
  for (const ModelStart& start : kModelStarts) {
    Md2Model& model = *start.model;
    const Md2Animation& anim = model.animations[model.currentAnimation];
    model.currentFrame = anim.endFrame > anim.firstFrame ? anim.endFrame - 1 : anim.firstFrame;
  }
  ASSERT_TRUE(platform::RecreateOffscreenContext());
  ASSERT_TRUE(LoadStartupResources());
  ExpectModelsAtStartAnimations();
}

TEST(StartupLoading, LooseImageInWorkingDirectoryReplacesTheArchiveCopy) {
  SCENETEST_REQUIRE_DATA();
  ScratchShowDirectory dir("loose_ai");
  WriteSmallTga(dir.Path("ai.tga").string());
  FreshContextWithResources();
  EXPECT_EQ(aiTexture.width, 2);
  EXPECT_EQ(aiTexture.height, 3);
  EXPECT_NE(stoneTexture.width, 2);  // the others still come from the archive
}

TEST(StartupLoading, WithoutAnyDataCompletesSilentlyWithDefaultTextures) {
  ScratchShowDirectory dir("no_data", /*withArchive=*/false, /*withModel=*/false);
  testing::internal::CaptureStdout();
  FreshContextWithResources();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed.find("not found"), std::string::npos) << printed;
  EXPECT_EQ(dataArchive.isOpen, 0);
  for (const SceneImage& image : sceneImages) EXPECT_EQ(image.texture->textureName, 0u);
  // The models did not load: no animation was chosen and each draws nothing.
  for (const ModelStart& start : kModelStarts) {
    EXPECT_TRUE(start.model->animations.empty());
    EXPECT_EQ(start.model->currentAnimation, 0);
    EXPECT_EQ(start.model->currentFrame, 0);
    DrawMd2Model(*start.model);
  }
  // Mesh lists and effect state are there regardless.
  EXPECT_TRUE(glIsList(meshList1));
  EXPECT_NE(cloudList, nullptr);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(StartupLoading, ReloadAfterFilesVanishedLeavesArchiveClosedAndModelsEmpty) {
  SCENETEST_REQUIRE_DATA();
  ScratchShowDirectory dir("vanished");
  FreshContextWithResources();
  ASSERT_EQ(dataArchive.isOpen, 1);
  ASSERT_FALSE(sceneModel3.animations.empty());

  std::filesystem::remove(dir.Path(std::string("data/") + kDataArchiveFileName));
  std::filesystem::remove(dir.Path(std::string("data/") + kFigureModelFileName));
  ASSERT_TRUE(platform::RecreateOffscreenContext());
  ASSERT_TRUE(LoadStartupResources());

  EXPECT_EQ(dataArchive.isOpen, 0);
  EXPECT_EQ(dataArchive.zipHandle, nullptr);
  for (const SceneImage& image : sceneImages) {
    EXPECT_EQ(image.texture->textureName, 0u) << image.fileName;
    EXPECT_EQ(image.texture->pixels, nullptr) << image.fileName;
  }
  // No keyframes of the previous run survive to be drawn.
  for (const ModelStart& start : kModelStarts) EXPECT_TRUE(start.model->keyframes.empty());
}

TEST(StartupLoading, RepeatedReCreationDoesNotGrowTheProcess) {
  SCENETEST_REQUIRE_DATA();
  ScratchShowDirectory dir("reload_cycles");
  FreshContextWithResources();
  ASSERT_TRUE(platform::RecreateOffscreenContext());
  ASSERT_TRUE(LoadStartupResources());
  const long afterSecond = scenetest::HeapInUseKiB();
  constexpr int kCycles = 12;
  for (int i = 0; i < kCycles; ++i) {
    ASSERT_TRUE(platform::RecreateOffscreenContext());
    ASSERT_TRUE(LoadStartupResources());
  }
  const long afterLast = scenetest::HeapInUseKiB();
  ExpectModelsAtStartAnimations();
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's quarantine holds freed memory; its leak check at exit
  // catches any allocation of an earlier run that was dropped unreleased.
  (void)afterSecond;
  (void)afterLast;
#else
  // Counted in heap bytes still held, not resident pages: the GL driver's
  // mappings come and go by tens of megabytes from one context to the next.
  // One run's images or models alone are megabytes; keeping them would show at once.
  EXPECT_LT(afterLast, afterSecond + 2048) << "KiB held after the second load " << afterSecond
                                           << ", after " << kCycles + 2 << " loads " << afterLast;
#endif
}
