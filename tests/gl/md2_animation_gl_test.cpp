// MD2 drawing on real GL: where the triangle lands between two keyframes
// (read back with glReadPixels), the wrap of the next keyframe, the keyframe
// clock on the fixed-step tick, and the texture coordinates sent.
#include "resources/md2_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "resources/md2_parser.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_textures.h"
#include "tests/support/md2_fixture.h"

using namespace testfixture;

namespace {

// 46 frames stand01..stand40, run01..run06. Frame f is one right triangle with
// corners A (20 + 8f, 100), B (A.x + 80, 100), C (A.x, 200) in window
// coordinates once the projection below is set, and texture coordinates
// (0, 0) at A, (1, 0) at B, (0, 1) at C.
Md2Model MakeWalker() {
  std::vector<std::string> names;
  for (int i = 1; i <= 40; ++i)
    names.push_back("stand" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  for (int i = 1; i <= 6; ++i) names.push_back("run0" + std::to_string(i));
  Md2Fixture fixture = NamedFramesFixture(names);
  fixture.skinWidth = 100;
  fixture.skinHeight = 100;
  fixture.texCoords = {{0, 100}, {100, 100}, {0, 0}};
  for (size_t f = 0; f < fixture.frames.size(); ++f) {
    const uint8_t x = static_cast<uint8_t>(f);
    fixture.frames[f].scale = {8, 1, 10};
    fixture.frames[f].translate = {20, 0, 100};
    fixture.frames[f].vertices = {{x, 0, 0}, {static_cast<uint8_t>(x + 10), 0, 0}, {x, 0, 10}};
  }
  const std::vector<uint8_t> bytes = MakeMd2(fixture);
  Md2Model model;
  std::string problem;
  EXPECT_EQ(ParseMd2(bytes.data(), bytes.size(), &model, &problem), Md2ParseStatus::Ok) << problem;
  return model;
}

// Draws the model in white on black and returns the x of the first lit pixel
// in row 105: the triangle's left edge, 20 + 8 x (interpolated frame). The
// edge's x is a whole number in every case below, so pixel centres never sit
// on it. -1 when nothing was drawn.
int DrawnLeftEdge(Md2Model& model) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  DrawMd2Model(model);
  const std::vector<uint8_t> row = gltest::ReadRgb(0, 105, 800, 1);
  for (int x = 0; x < 800; ++x)
    if (row[3 * x] > 128) return x;
  return -1;
}

int EdgeOfFrame(float frame) { return static_cast<int>(20 + 8 * frame + 0.5f); }

// Moves the fixed-step tick on by ms milliseconds (1 frame = 1 ms).
void AdvanceMs(int ms) {
  for (int i = 0; i < ms; ++i) platform::BeginFrame();
}

class Md2AnimationGlTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::UseFixedStepClock(1000);
    ResetMd2Clock();
    gltest::SetOrthographicView(0, 800, 0, 600, -1000, 1000);  // window pixels
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
  }
  void TearDown() override {
    platform::UseRealClock();
    ResetMd2Clock();
  }
};

TEST_F(Md2AnimationGlTest, InterpolatesTowardTheNextKeyframeAndAdvancesAt200Ms) {
  Md2Model model = MakeWalker();
  model.currentAnimation = 1;  // run: keyframes 40..44
  model.currentFrame = 40;
  AdvanceMs(5000);  // the clock starts at the first draw, not at program start

  EXPECT_EQ(DrawnLeftEdge(model), EdgeOfFrame(40));
  EXPECT_EQ(model.currentFrame, 40);

  AdvanceMs(150);  // 75 % of the way from keyframe 40 to 41, no advance
  EXPECT_EQ(DrawnLeftEdge(model), EdgeOfFrame(40.75f));
  EXPECT_EQ(model.currentFrame, 40);

  AdvanceMs(60);  // 210 ms: drawn at t = 1.05 (x = 348.4) and advanced
  EXPECT_EQ(DrawnLeftEdge(model), 348);
  EXPECT_EQ(model.currentFrame, 41);
  EXPECT_EQ(DrawnLeftEdge(model), EdgeOfFrame(41));  // the interval restarted

  AdvanceMs(60000);  // a minute without drawing: capped, not 300 keyframes past
  EXPECT_EQ(DrawnLeftEdge(model), EdgeOfFrame(42.25f));
  EXPECT_EQ(model.currentFrame, 42);
}

TEST_F(Md2AnimationGlTest, NextKeyframeWrapsToTheFirstFrame) {
  Md2Model model = MakeWalker();
  struct Case {
    int animation, current, expectedNext;
  };
  const Case cases[] = {{1, 44, 40}, {1, 40, 41}, {0, 39, 0}, {0, 0, 1}};
  for (const Case& c : cases) {
    model.currentAnimation = c.animation;
    model.currentFrame = c.current;
    ResetMd2Clock();
    EXPECT_EQ(DrawnLeftEdge(model), EdgeOfFrame(static_cast<float>(c.current)));
    AdvanceMs(200);
    // t = 1: the picture lies on the next keyframe.
    EXPECT_EQ(DrawnLeftEdge(model), EdgeOfFrame(static_cast<float>(c.expectedNext))) << c.current;
    EXPECT_EQ(model.currentFrame, c.expectedNext) << c.current;
  }
}

TEST_F(Md2AnimationGlTest, ClockCountsWholeMillisecondsAcrossTheTickWrap) {
  // 10 fps: 100 ms per frame. 42949672 frames put the tick 96 ms before the
  // 32-bit wrap.
  platform::UseFixedStepClock(10);
  for (int i = 0; i < 42949672; ++i) platform::BeginFrame();
  ASSERT_EQ(platform::TickCount(), 4294967200u);
  ResetMd2Clock();
  Md2Model model = MakeWalker();
  model.currentAnimation = 0;
  model.currentFrame = 3;
  EXPECT_FLOAT_EQ(AdvanceMd2Clock(model, 4), 0.0f);
  platform::BeginFrame();  // tick wraps to 4
  ASSERT_EQ(platform::TickCount(), 4u);
  EXPECT_FLOAT_EQ(AdvanceMd2Clock(model, 4), 0.5f);
  EXPECT_EQ(model.currentFrame, 3);
  platform::BeginFrame();
  EXPECT_FLOAT_EQ(AdvanceMd2Clock(model, 4), 1.0f);
  EXPECT_EQ(model.currentFrame, 4);
}

TEST_F(Md2AnimationGlTest, ModelsWithoutAnimationOrKeyframesStayInside) {
  Md2Model empty;
  EXPECT_EQ(DrawnLeftEdge(empty), -1);

  // One frame: no animation; drawn still, wherever currentAnimation points.
  Md2Model single = MakeWalker();
  single.keyframes.resize(1);
  single.animations.clear();
  for (int animation : {0, 5, -1}) {
    single.currentAnimation = animation;
    single.currentFrame = 7;
    AdvanceMs(300);
    EXPECT_EQ(DrawnLeftEdge(single), EdgeOfFrame(0)) << animation;
    EXPECT_EQ(single.currentFrame, 7);
  }
  // A current frame beyond the keyframes is held at the last one.
  Md2Model walker = MakeWalker();
  walker.currentAnimation = 1;
  walker.currentFrame = 1000;
  EXPECT_EQ(DrawnLeftEdge(walker), EdgeOfFrame(45));
}

TEST_F(Md2AnimationGlTest, SendsTheTextureCoordinatesOfKeyframeZero) {
  // 2 x 2 texels, nearest: red at (s, t) = (0, 0), green at (1, 0), blue at
  // (0, 1), white at (1, 1); each triangle corner shows its own texel.
  GLuint texture = gltest::MakeRgbTexture(2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_TEXTURE_2D);

  Md2Model model = MakeWalker();
  model.currentAnimation = 0;
  model.currentFrame = 0;  // A (20, 100), B (100, 100), C (20, 200)
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  DrawMd2Model(model);
  glDisable(GL_TEXTURE_2D);
  glDeleteTextures(1, &texture);

  EXPECT_EQ(gltest::PixelAt(24, 104), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(gltest::PixelAt(92, 103), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(gltest::PixelAt(23, 190), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(gltest::PixelAt(90, 190), (std::array<int, 3>{0, 0, 0}));  // beyond the hypotenuse
  EXPECT_EQ(gltest::PixelAt(15, 120), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
