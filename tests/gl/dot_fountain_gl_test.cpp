// The dot fountain on real GL: its start-up values and random draws, the
// per-frame motion and re-emission, and the state it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "overlays/dot_fountain.h"
#include "platform/random.h"
#include "resources/data_files.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"
#include "tests/support/reference_drawings.h"

using gltest::DrawDotsOneByOne;
using gltest::GetInt;
using gltest::GetMatrix;

namespace {

// An independent copy of the shared generator, to know which values the
// fountain must have drawn.
struct ReferenceRand {
  uint32_t state = 1;
  int Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
  void Skip(int n) {
    for (int i = 0; i < n; ++i) Next();
  }
};

class DotFountain : public testing::Test {
 protected:
  void SetUp() override {
    gltest::ResetGlStateWithTexturing();
    platform::ResetRand();
    for (Particle& p : particles) p = Particle{};
  }
  void TearDown() override { gltest::RestoreInitialState(); }
};

void ExpectReemitted(const Particle& p, ReferenceRand& reference) {
  const int fadeDraw = reference.Next() % 100;
  const int reach = reference.Next() % 9 + 1;
  const int angle = reference.Next() % 360;
  const int zDraw = reference.Next() % 10;
  EXPECT_EQ(p.life, 1.0f);
  EXPECT_FLOAT_EQ(p.fade, fadeDraw / 10000.0f + 0.005f);
  EXPECT_EQ(p.position[0], 0.0f);
  EXPECT_EQ(p.position[1], 0.0f);
  EXPECT_EQ(p.position[2], 0.0f);
  EXPECT_FLOAT_EQ(p.speed[0], static_cast<float>(std::sin(angle) * reach));
  EXPECT_FLOAT_EQ(p.speed[1], static_cast<float>(std::cos(angle) * reach));
  EXPECT_EQ(p.speed[2], zDraw == 0 ? -1.0f : 0.0f);  // not scaled by the reach
}

}  // namespace

TEST_F(DotFountain, EachStartUpPassDrawsFourThousandValuesInParticleOrder) {
  InitParticleField();
  EXPECT_EQ(platform::RandDrawCount(), 4000u);
  for (const Particle& p : particles) {
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.red, 1.0f);
    EXPECT_EQ(p.green, 0.5f);
    EXPECT_EQ(p.blue, 0.5f);
    EXPECT_EQ(p.gravity[1], -0.8f);
  }

  InitDotFountain();
  EXPECT_EQ(platform::RandDrawCount(), 8000u);
  ReferenceRand reference;
  reference.Skip(4000);
  for (int i = 0; i < kParticleCount; ++i) {
    const Particle& p = particles[i];
    const int fadeDraw = reference.Next() % 100;
    const int reach = reference.Next() % 25;
    const int angle = reference.Next() % 360;
    const int zDraw = reference.Next() % 30;
    SCOPED_TRACE(testing::Message() << "particle " << i);
    ASSERT_EQ(p.life, 6.0f);
    ASSERT_FLOAT_EQ(p.fade, fadeDraw / 1000.0f + 0.05f);
    ASSERT_EQ(p.position[0], 0.0f);
    ASSERT_EQ(p.position[1], 0.0f);
    ASSERT_EQ(p.position[2], 0.0f);
    ASSERT_FLOAT_EQ(p.speed[0], static_cast<float>(std::sin(2.0 * angle) * reach));
    ASSERT_FLOAT_EQ(p.speed[1], static_cast<float>(std::cos(2.0 * angle) * reach));
    // Integer steps: 0 for remainders up to 14, 1 up to 24, then 2.
    const float zSteps = zDraw < 15 ? 0.0f : (zDraw < 25 ? 1.0f : 2.0f);
    ASSERT_EQ(p.speed[2], zSteps * reach);
  }
}

TEST_F(DotFountain, FirstFrameDrawsAtTheOriginAndMovesAfterwards) {
  InitDotFountain();
  const Particle start = particles[1];
  particles[kParticleCount - 1].life = 0.75f;  // shows in the colour left behind
  glClear(GL_COLOR_BUFFER_BIT);
  glLoadIdentity();
  const uint64_t draws = platform::RandDrawCount();

  DrawDotFountain();

  EXPECT_EQ(platform::RandDrawCount(), draws);  // no particle faded out yet
  const Particle& p = particles[1];
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_FLOAT_EQ(p.position[axis], start.speed[axis] / 250.0f);
    EXPECT_FLOAT_EQ(p.speed[axis], start.speed[axis] * 0.99f);
  }
  EXPECT_FLOAT_EQ(p.life, 6.0f - start.fade);
  // All dots were at the origin: the middle of the view is green.
  const auto middle = gltest::PixelAt(400, 300);
  EXPECT_EQ(middle[0], 0);
  EXPECT_GT(middle[1], 100);
  EXPECT_EQ(gltest::PixelAt(0, 0), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(DotFountain, LeavesDepthLightingBlendOnAndTheModelviewMovedBack) {
  InitDotFountain();
  particles[kParticleCount - 1].life = 0.75f;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glLoadIdentity();
  glTranslatef(1.0f, 2.0f, 3.0f);

  DrawDotFountain();

  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE);
  EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(dotTexture.textureName));
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 0.0f);
  EXPECT_EQ(colour[1], 0.5f);
  EXPECT_EQ(colour[2], 0.1f);
  EXPECT_EQ(colour[3], 0.75f);  // the last particle's life before its update
  // The 1000 quarter turns come full circle: only the translations remain.
  const auto m = GetMatrix(GL_MODELVIEW_MATRIX);
  const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3 - 15, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-4f) << "element " << i;
}

TEST_F(DotFountain, ParticlesBelowTheLimitAreReemittedWithFourDrawsEach) {
  InitDotFountain();
  ReferenceRand reference;
  reference.Skip(4000);
  // Particle 3 lands exactly on the limit: kept. Particles 5 and 7 fall below it.
  particles[3].life = 0.05f;
  particles[3].fade = 0.0f;
  particles[5].life = 0.05f;
  particles[5].fade = 1e-6f;
  particles[7].life = 0.5f;
  particles[7].fade = 1.0f;
  glLoadIdentity();

  DrawDotFountain();

  EXPECT_EQ(platform::RandDrawCount(), 4000u + 8u);
  EXPECT_EQ(particles[3].life, 0.05f);
  {
    SCOPED_TRACE("particle 5");
    ExpectReemitted(particles[5], reference);
  }
  {
    SCOPED_TRACE("particle 7");
    ExpectReemitted(particles[7], reference);
  }

  // Next frame: a re-emitted dot is drawn at the origin, then moves.
  const Particle before = particles[5];
  glLoadIdentity();
  DrawDotFountain();
  EXPECT_FLOAT_EQ(particles[5].position[0], before.speed[0] / 250.0f);
  EXPECT_FLOAT_EQ(particles[5].life, 1.0f - before.fade);
}

TEST_F(DotFountain, EveryParticleEventuallyFadesAndIsReemitted) {
  InitDotFountain();
  uint64_t draws = platform::RandDrawCount();
  // Life 6 fading by at most 0.149 per frame: none is re-emitted before frame 40;
  // fading by at least 0.05, all have been by frame 120.
  glLoadIdentity();
  for (int frame = 0; frame < 120; ++frame) {
    glPushMatrix();
    DrawDotFountain();
    glPopMatrix();
    const uint64_t now = platform::RandDrawCount();
    EXPECT_EQ((now - draws) % 4, 0u);
    if (frame < 39) {
      EXPECT_EQ(now, draws) << "frame " << frame;
    }
    draws = now;
  }
  for (const Particle& p : particles) {
    EXPECT_LE(p.life, 1.0f);
    EXPECT_GE(p.speed[2], -1.0f);
    EXPECT_LE(p.speed[2], 0.0f);
  }
}

// The fountain is drawn as one batch with the dots' corners carried into eye
// space; it must look like the dots drawn one by one and leave the very same
// modelview.
TEST_F(DotFountain, OneBatchDrawsWhatDotByDotDraws) {
  InitDotFountain();
  dotTexture.textureName = gltest::MakeVariedTexture();
  for (const int frames : {0, 30, 90}) {
    SCOPED_TRACE(testing::Message() << "after " << frames << " frames");
    for (int f = 0; f < frames; ++f) {
      glLoadIdentity();
      DrawDotFountain();
    }
    Particle saved[kParticleCount];
    std::copy(std::begin(particles), std::end(particles), saved);

    const auto frameWith = [](void (*draw)()) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glLoadIdentity();
      glTranslatef(0.5f, -0.3f, 2.0f);
      draw();
      return std::make_pair(gltest::ReadFrame(), GetMatrix(GL_MODELVIEW_MATRIX));
    };
    const auto [oneByOne, oneByOneMatrix] = frameWith(DrawDotsOneByOne);
    const auto [batch, batchMatrix] = frameWith(DrawDotFountain);
    std::copy(std::begin(saved), std::end(saved), particles);

    EXPECT_EQ(oneByOneMatrix, batchMatrix);
    const int lit = gltest::CountLitPixels(oneByOne);
    EXPECT_GT(lit, 300);
    const auto difference = gltest::CompareFrames(oneByOne, batch);
    EXPECT_LE(difference.differingPixels, lit / 200);
    std::printf("fountain after %d frames: %d lit pixels, %d differ\n", frames, lit,
                difference.differingPixels);
  }
  glDeleteTextures(1, &dotTexture.textureName);
  dotTexture.textureName = 0;
}

// With the show's archive both start-up passes load their images.
TEST_F(DotFountain, StartUpLoadsTheParticleAndDotImagesFromTheArchive) {
  const std::string archive = std::string(TESSALINE_DATA_DIR) + "/" + kDataArchiveFileName;
  if (!dataArchive.OpenArchive(archive.c_str()))
    GTEST_SKIP() << "no generated archive at " << archive;
  InitParticleField();
  InitDotFountain();
  dataArchive.CloseArchive();
  EXPECT_NE(particleTexture.textureName, 0u);
  EXPECT_NE(dotTexture.textureName, 0u);
  EXPECT_NE(particleTexture.textureName, dotTexture.textureName);
  EXPECT_EQ(platform::RandDrawCount(), 8000u);
}
