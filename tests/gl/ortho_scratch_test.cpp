// Orthographic overlay brackets and the film scratches drawn inside them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/ortho_overlay.h"
#include "effects/scratch_lines.h"
#include "platform/random.h"
#include "show_state/render_scale.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"

TEST(OrthoOverlay, BracketsPixelUnitsAndRestoresBothStacks) {
  gltest::ResetGlState();
  // Makes the saved modelview differ from identity, so the restore check below means something.
  glTranslatef(1.0f, 2.0f, 3.0f);
  const auto modelview = gltest::GetMatrix(GL_MODELVIEW_MATRIX);
  const auto projection = gltest::GetMatrix(GL_PROJECTION_MATRIX);
  const int modelviewDepth = gltest::GetInt(GL_MODELVIEW_STACK_DEPTH);
  const int projectionDepth = gltest::GetInt(GL_PROJECTION_STACK_DEPTH);

  BeginOrtho2D();
  EXPECT_EQ(gltest::GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(gltest::IsIdentity(gltest::GetMatrix(GL_MODELVIEW_MATRIX)));
  const auto ortho = gltest::GetMatrix(GL_PROJECTION_MATRIX);
  // Column-major: [0] and [5] scale by 2/800 and 2/600, [12] and [13] move the origin to the
  // lower-left corner, and [10] = -1 gives a depth range of 2.
  EXPECT_FLOAT_EQ(ortho[0], 2.0f / 800.0f);
  EXPECT_FLOAT_EQ(ortho[5], 2.0f / 600.0f);
  EXPECT_FLOAT_EQ(ortho[10], -1.0f);
  EXPECT_FLOAT_EQ(ortho[12], -1.0f);
  EXPECT_FLOAT_EQ(ortho[13], -1.0f);
  EXPECT_EQ(gltest::GetInt(GL_MODELVIEW_STACK_DEPTH), modelviewDepth + 1);
  EXPECT_EQ(gltest::GetInt(GL_PROJECTION_STACK_DEPTH), projectionDepth + 1);
  // A pixel-sized quad lands on exactly that pixel.
  glColor3f(1.0f, 0.0f, 0.0f);
  // Pixel centre (10.5, 20.5) lies inside the rectangle and (11.5, 20.5) does not.
  glRectf(10.0f, 20.0f, 11.0f, 21.0f);
  EXPECT_EQ(gltest::PixelAt(10, 20)[0], 255);
  EXPECT_EQ(gltest::PixelAt(11, 20)[0], 0);
  EndOrtho2D();

  EXPECT_EQ(gltest::GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
  EXPECT_TRUE(gltest::SameMatrix(gltest::GetMatrix(GL_MODELVIEW_MATRIX), modelview));
  EXPECT_TRUE(gltest::SameMatrix(gltest::GetMatrix(GL_PROJECTION_MATRIX), projection));
  EXPECT_EQ(gltest::GetInt(GL_MODELVIEW_STACK_DEPTH), modelviewDepth);
  EXPECT_EQ(gltest::GetInt(GL_PROJECTION_STACK_DEPTH), projectionDepth);
}

// Whatever the three capabilities were before, EndOrtho2D must end with depth test and lighting on
// and blending off; blending is turned on inside the bracket to show it gets switched off.
TEST(OrthoOverlay, EndAlwaysLeavesDepthAndLightingOnAndBlendingOff) {
  for (bool before : {false, true}) {
    SCOPED_TRACE(before);
    gltest::ResetGlState();
    for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND}) {
      if (before) {
        glEnable(cap);
      } else {
        glDisable(cap);
      }
    }
    BeginOrtho2D();
    glEnable(GL_BLEND);
    EndOrtho2D();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
  }
}

namespace {

struct ScratchPair {
  float firstX, secondX;
  int firstWidth, secondWidth;  // 0: the width in force stays
  int lastNonZeroWidth;         // over all 40 widths of the call
};

// What a call will draw from the given generator state, read off the sequence.
ScratchPair ExpectedScratches(uint32_t state) {
  // Seeds the generator with the state DrawScratchLines will start from and reads the 80 values
  // the call is expected to take.
  platform::ResetRand(state);
  std::vector<int> values(80);
  for (int& v : values) v = platform::Rand();
  ScratchPair pair{};
  // Even slots hold widths (mod 50) and odd slots positions (mod 120); for example values[1] = 250
  // gives firstX = 101 + 10 = 111.
  pair.firstWidth = values[0] % 50;
  pair.firstX = 101.0f + static_cast<float>(values[1] % 120);
  pair.secondWidth = values[2] % 50;
  // The second line sits left of the first by 0 to 119, so between 101 - 119 = -18 and firstX.
  pair.secondX = pair.firstX + static_cast<float>(-(values[3] % 120));
  // A zero width keeps the width in force, so the GL line width after the call is the last
  // non-zero one of the 40 even slots; it stays 0 if all are zero.
  for (int i = 0; i < 80; i += 2) {
    if (values[i] % 50 != 0) pair.lastNonZeroWidth = values[i] % 50;
  }
  return pair;
}

}  // namespace

TEST(ScratchLines, TakeEightyValuesAndLeaveWhiteAndTheLastWidth) {
  gltest::ResetGlState();
  for (uint32_t state : {1u, 77u, 123456u}) {
    SCOPED_TRACE(state);
    const ScratchPair expected = ExpectedScratches(state);
    platform::ResetRand(state);
    BeginOrtho2D();
    // Grey is set first, so finding white afterwards shows the call set the colour.
    glColor3f(0.3f, 0.3f, 0.3f);
    DrawScratchLines();
    EXPECT_EQ(platform::RandDrawCount(), 80u);
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);
    float width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, static_cast<float>(expected.lastNonZeroWidth));
    EndOrtho2D();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

TEST(ScratchLines, OnlyTheFirstTwoLinesShowBetweenMinus18And220) {
  // Thirty frames' worth of generator states: every black pixel must belong to
  // one of the two lines the sequence predicts, each spanning the full height.
  for (uint32_t state = 1000; state < 1030; ++state) {
    SCOPED_TRACE(state);
    gltest::ResetGlState();
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A first width of 0 keeps this width of 3, which the half widths below fall back to.
    glLineWidth(3.0f);
    const ScratchPair expected = ExpectedScratches(state);
    EXPECT_GE(expected.firstX, 101.0f);
    EXPECT_LE(expected.firstX, 220.0f);
    EXPECT_GE(expected.secondX, -18.0f);
    EXPECT_LE(expected.secondX, expected.firstX);

    platform::ResetRand(state);
    BeginOrtho2D();
    DrawScratchLines();
    EndOrtho2D();

    const float firstHalf = (expected.firstWidth ? expected.firstWidth : 3) / 2.0f;
    // A zero second width keeps whatever the first line left, the first width or else 3.
    const float secondHalf = (expected.secondWidth  ? expected.secondWidth
                              : expected.firstWidth ? expected.firstWidth
                                                    : 3) /
                             2.0f;
    const auto frame = gltest::ReadFrame();
    // Bottom, middle and top rows: each line must span the full height.
    for (int y : {0, 300, 599}) {
      for (int x = 0; x < 800; ++x) {
        const float centre = x + 0.5f;
        // A one-pixel band at each edge goes unchecked; with firstX 150 and width 6 (half 3), x
        // 148..151 must be black and anything outside 146..153 must not be.
        const bool inFirst = std::fabs(centre - expected.firstX) < firstHalf - 1.0f;
        const bool inSecond = std::fabs(centre - expected.secondX) < secondHalf - 1.0f;
        const bool nearFirst = std::fabs(centre - expected.firstX) <= firstHalf + 1.0f;
        const bool nearSecond = std::fabs(centre - expected.secondX) <= secondHalf + 1.0f;
        const bool black = gltest::IsBlack(frame, x, y);
        if (inFirst || inSecond) {
          ASSERT_TRUE(black) << "x " << x << " y " << y;
        }
        if (!nearFirst && !nearSecond) {
          ASSERT_FALSE(black) << "x " << x << " y " << y;
        }
      }
    }
  }
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

TEST(ScratchLines, WidthsFollowTheRenderScale) {
  gltest::ResetGlState();
  const ScratchPair expected = ExpectedScratches(5);
  // Scale 2 should double every width, so the final line width is twice the last non-zero one,
  // e.g. 7 becomes 14.
  renderPixelScale = 2.0f;
  platform::ResetRand(5);
  BeginOrtho2D();
  DrawScratchLines();
  EndOrtho2D();
  // Put back at once so later tests that read the shared scale see 1.
  renderPixelScale = 1.0f;
  float width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 2.0f * expected.lastNonZeroWidth);
}
