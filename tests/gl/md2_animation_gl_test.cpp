// MD2 drawing on real GL: the vertices GL receives (through feedback mode)
// between two keyframes, the wrap of the next keyframe, the keyframe clock on
// the fixed-step tick, and a picture of a drawn model.
#include "resources/md2_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl_test_support.h"
#include "platform/clock.h"
#include "resources/md2_parser.h"
#include "tests/support/md2_fixture.h"

using namespace testfixture;

namespace {

// 46 frames stand01..stand40, run01..run06. Frame f is one triangle with
// corners (100 + 10f, 100), (200 + 10f, 100), (100 + 10f, 200) in window
// coordinates once the projection below is set.
Md2Model MakeWalker() {
  std::vector<std::string> names;
  for (int i = 1; i <= 40; ++i) names.push_back("stand" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  for (int i = 1; i <= 6; ++i) names.push_back("run0" + std::to_string(i));
  Md2Spec spec = NamedFramesSpec(names);
  spec.skinWidth = 100;
  spec.skinHeight = 100;
  spec.texCoords = {{0, 0}, {100, 0}, {0, 50}};
  for (size_t f = 0; f < spec.frames.size(); ++f) {
    const uint8_t x = static_cast<uint8_t>(f);
    spec.frames[f].scale = {10, 1, 10};
    spec.frames[f].translate = {100, 0, 100};
    spec.frames[f].vertices = {{x, 0, 0}, {static_cast<uint8_t>(x + 10), 0, 0}, {x, 0, 10}};
  }
  const std::vector<uint8_t> bytes = MakeMd2(spec);
  Md2Model model;
  std::string problem;
  EXPECT_EQ(ParseMd2(bytes.data(), bytes.size(), &model, &problem), Md2ParseStatus::Ok) << problem;
  return model;
}

void WindowProjection() {
  glViewport(0, 0, 800, 600);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 800, 0, 600, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

struct FedVertex {
  float x, y, s, t;
};

// Draws the model in feedback mode and returns the vertices GL received.
std::vector<FedVertex> DrawFedBack(Md2Model& model) {
  std::vector<GLfloat> buffer(4096);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  DrawMd2Model(model);
  const GLint count = glRenderMode(GL_RENDER);
  std::vector<FedVertex> vertices;
  // Each polygon: token, vertex count, then per vertex x y z, r g b a, s t r q.
  for (GLint i = 0; i < count;) {
    if (buffer[i] != GL_POLYGON_TOKEN) break;
    const int n = static_cast<int>(buffer[i + 1]);
    i += 2;
    for (int v = 0; v < n; ++v, i += 11) vertices.push_back({buffer[i], buffer[i + 1], buffer[i + 7], buffer[i + 8]});
  }
  return vertices;
}

// Moves the fixed-step tick on by ms milliseconds (1 frame = 1 ms).
void AdvanceMs(int ms) {
  for (int i = 0; i < ms; ++i) platform::BeginFrame();
}

class Md2AnimationGlTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::UseFixedStepClock(1000);
    ResetMd2Clock();
    WindowProjection();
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

  std::vector<FedVertex> v = DrawFedBack(model);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[0].x, 100 + 10 * 40, 1e-3);
  EXPECT_FLOAT_EQ(v[0].y, 100);
  EXPECT_FLOAT_EQ(v[1].s, 1.0f);
  EXPECT_FLOAT_EQ(v[2].t, 0.5f);
  EXPECT_EQ(model.currentFrame, 40);

  AdvanceMs(150);  // 75 % of the way from keyframe 40 to 41, no advance
  v = DrawFedBack(model);
  EXPECT_NEAR(v[0].x, 100 + 10 * 40.75f, 1e-3);
  EXPECT_FLOAT_EQ(v[2].y, 200);
  EXPECT_EQ(model.currentFrame, 40);

  AdvanceMs(60);  // 210 ms: drawn at t = 1.05 and advanced
  v = DrawFedBack(model);
  EXPECT_NEAR(v[0].x, 100 + 10 * 41.05f, 1e-3);
  EXPECT_EQ(model.currentFrame, 41);
  v = DrawFedBack(model);  // the interval restarted at the advance
  EXPECT_NEAR(v[0].x, 100 + 10 * 41, 1e-3);

  AdvanceMs(60000);  // a minute without drawing: capped, not 300 keyframes past
  v = DrawFedBack(model);
  EXPECT_NEAR(v[0].x, 100 + 10 * 42.25f, 1e-3);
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
    DrawFedBack(model);
    AdvanceMs(200);
    const std::vector<FedVertex> v = DrawFedBack(model);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0].x, 100 + 10 * c.expectedNext, 1e-3) << c.current;  // t = 1 lies on next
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
  EXPECT_TRUE(DrawFedBack(empty).empty());

  // One frame: no animation; drawn still, wherever currentAnimation points.
  Md2Model single = MakeWalker();
  single.keyframes.resize(1);
  single.keyframeCount = 1;
  single.animations.clear();
  single.animationCount = 0;
  for (int animation : {0, 5, -1}) {
    single.currentAnimation = animation;
    single.currentFrame = 7;
    const std::vector<FedVertex> v = DrawFedBack(single);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0].x, 100, 1e-3);
  }
  // A current frame beyond the keyframes is held at the last one.
  Md2Model walker = MakeWalker();
  walker.currentAnimation = 1;
  walker.currentFrame = 1000;
  const std::vector<FedVertex> v = DrawFedBack(walker);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[0].x, 100 + 10 * 45, 1e-3);
}

TEST_F(Md2AnimationGlTest, DrawsTheTriangleWithTheCallersColour) {
  Md2Model model = MakeWalker();
  model.currentAnimation = 0;
  model.currentFrame = 0;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(0, 1, 0);
  DrawMd2Model(model);
  EXPECT_EQ(gltest::PixelAt(120, 120), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(gltest::PixelAt(190, 190), (std::array<int, 3>{0, 0, 0}));  // beyond the hypotenuse
  EXPECT_EQ(gltest::PixelAt(90, 120), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
