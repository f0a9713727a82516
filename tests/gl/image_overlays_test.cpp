// Image overlays and the textured sphere on real GL: the state each leaves
// behind and what it puts on screen.
#include <gtest/gtest.h>

#include <array>

#include "overlays/image_overlays.h"
#include "overlays/textured_sphere.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"
#include "tests/support/feedback_capture.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"

using gltest::GetInt;
using gltest::GetMatrix;
using gltest::IsIdentity;
using gltest::kHeight;
using gltest::kWidth;
using gltest::PixelAt;

namespace {

using Matrix = std::array<float, 16>;

// A non-trivial modelview, so "unchanged" and "times scale(2, 1, 2)" can be told apart.
void LoadCallerModelview() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.3f, -0.2f, -4.0f);
  glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
}

Matrix TimesScale212(const Matrix& m) {
  Matrix r = m;
  for (int row = 0; row < 4; ++row) {
    r[0 * 4 + row] *= 2.0f;  // column 0
    r[2 * 4 + row] *= 2.0f;  // column 2
  }
  return r;
}

void ExpectMatrixNear(const Matrix& actual, const Matrix& expected) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "element " << i;
}

std::array<int, 2> PolygonModes() {
  GLint modes[2] = {};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  return {modes[0], modes[1]};
}

void ExpectPixel(int x, int y, std::array<int, 3> expected, int tolerance = 1) {
  const auto p = PixelAt(x, y);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], expected[c], tolerance) << "at " << x << "," << y;
}

const int kViewCorners[5][2] = {{0, 0},
                                {kWidth - 1, 0},
                                {0, kHeight - 1},
                                {kWidth - 1, kHeight - 1},
                                {kWidth / 2, kHeight / 2}};

class ImageOverlays : public testing::Test {
 protected:
  void SetUp() override {
    gltest::ResetGlStateWithTexturing();
    sceneTimeline = {};
  }
  void TearDown() override {
    for (GLuint t : textures_) glDeleteTextures(1, &t);
    onezeroTexture.textureName = endscrollTexture.textureName = coolscrollTexture.textureName = 0;
    gltest::RestoreInitialState();
  }
  GLuint Texture(GLuint name) {
    textures_.push_back(name);
    return name;
  }
  std::vector<GLuint> textures_;
};

}  // namespace

TEST_F(ImageOverlays, AdditiveOverlayAddsTheImageAndLeavesBlendingOffAndFill) {
  const GLuint red = Texture(gltest::MakeSolidTexture(200, 0, 0));
  glClearColor(0.0f, 0.0f, 100 / 255.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadCallerModelview();
  const Matrix before = GetMatrix(GL_MODELVIEW_MATRIX);
  glEnable(GL_BLEND);  // left off even when the caller had it on
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

  DrawAdditiveOverlay(0.0f, 0.0f, -0.5f, red);

  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE);
  EXPECT_EQ(PolygonModes(), (std::array<int, 2>{GL_FILL, GL_FILL}));
  EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(red));
  EXPECT_EQ(GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
  ExpectMatrixNear(GetMatrix(GL_MODELVIEW_MATRIX), before);
  for (const auto& p : kViewCorners) ExpectPixel(p[0], p[1], {200, 0, 100});
}

// The closing fade: at z = -0.5 the quad covers every pixel of the view.
TEST_F(ImageOverlays, OverlayQuadAtHalfUnitCoversTheWholeViewAndChangesNoState) {
  const GLuint white = Texture(gltest::MakeSolidTexture(255, 255, 255));
  glClearColor(0.2f, 0.2f, 0.2f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadCallerModelview();
  const Matrix before = GetMatrix(GL_MODELVIEW_MATRIX);
  glDisable(GL_BLEND);
  glBlendFunc(GL_DST_COLOR, GL_ZERO);
  glColor3f(1.0f, 0.5f, 0.0f);

  // Blending off: the picture is replaced by texture times colour.
  DrawOverlayQuad(0.0f, 0.0f, -0.5f, white);
  for (const auto& p : kViewCorners) ExpectPixel(p[0], p[1], {255, 128, 0});
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_DST_COLOR);
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ZERO);
  EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(white));
  ExpectMatrixNear(GetMatrix(GL_MODELVIEW_MATRIX), before);

  // Additive blending on: the same call brightens what is there.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4f(0.0f, 0.0f, 1.0f, 0.5f);
  DrawOverlayQuad(0.0f, 0.0f, -0.5f, white);
  for (const auto& p : kViewCorners) ExpectPixel(p[0], p[1], {51, 51, 51 + 128});
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(ImageOverlays, MaskedOverlayCutsOutThenAddsAndLeavesDepthOnAndScale) {
  // Mask: left texel black, right texel white. Image: a solid blue.
  const GLuint mask = Texture(gltest::MakeRgbaTexture(2, 1, {0, 0, 0, 255, 255, 255, 255, 255}));
  const GLuint image = Texture(gltest::MakeSolidTexture(0, 0, 100));
  glClearColor(0.5f, 0.5f, 0.5f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadCallerModelview();
  const Matrix before = GetMatrix(GL_MODELVIEW_MATRIX);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);

  DrawMaskedOverlay(0.0f, 0.0f, -0.5f, mask, image);

  ExpectPixel(100, 300, {0, 0, 100});      // blackened, then the image added
  ExpectPixel(700, 300, {128, 128, 228});  // kept, then the image added
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_ONE);
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(GetInt(GL_DEPTH_WRITEMASK), GL_TRUE);
  EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(image));
  ExpectMatrixNear(GetMatrix(GL_MODELVIEW_MATRIX), TimesScale212(before));
}

// The mask pass obeys the caller's depth test; the image pass ignores depth.
TEST_F(ImageOverlays, MaskedOverlayImagePassIgnoresDepthWhileMaskPassObeysIt) {
  const GLuint mask = Texture(gltest::MakeSolidTexture(0, 0, 0));
  const GLuint image = Texture(gltest::MakeSolidTexture(0, 0, 100));
  glClearColor(0.5f, 0.5f, 0.5f, 0.0f);
  glClearDepth(0.0);  // everything is "behind": a depth-tested quad draws nothing
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);

  DrawMaskedOverlay(0.0f, 0.0f, -0.5f, mask, image);

  ExpectPixel(400, 300, {128, 128, 228});
}

TEST_F(ImageOverlays, ScrollLayersLeaveTextureMatrixIdentityAndScaleOnTheModelview) {
  const GLuint layer = Texture(gltest::MakeSolidTexture(0, 90, 0));
  onezeroTexture.textureName = endscrollTexture.textureName = coolscrollTexture.textureName = layer;
  struct Case {
    const char* name;
    void (*draw)();
    bool forcesDepthAndLighting;
  };
  const Case cases[] = {{"onezero", DrawOnezeroScroll, false},
                        {"end", DrawEndScroll, false},
                        {"cool", DrawCoolScroll, true}};
  for (const Case& c : cases) {
    for (const bool enabledBefore : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (enabledBefore ? " with" : " without")
                                      << " depth and lighting before");
      gltest::ResetGlStateWithTexturing();
      sceneTimeline.sceneTime = 3.7f;
      if (enabledBefore) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
      } else {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
      }
      glMatrixMode(GL_TEXTURE);
      glRotatef(40.0f, 0.0f, 0.0f, 1.0f);
      LoadCallerModelview();
      const Matrix before = GetMatrix(GL_MODELVIEW_MATRIX);
      glEnable(GL_BLEND);
      glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);

      c.draw();

      EXPECT_EQ(GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
      EXPECT_TRUE(IsIdentity(GetMatrix(GL_TEXTURE_MATRIX)));
      ExpectMatrixNear(GetMatrix(GL_MODELVIEW_MATRIX), TimesScale212(before));
      EXPECT_FALSE(glIsEnabled(GL_BLEND));
      EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
      EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE);
      EXPECT_EQ(PolygonModes(), (std::array<int, 2>{GL_FILL, GL_FILL}));
      EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(layer));
      const bool expectOn = c.forcesDepthAndLighting || enabledBefore;
      EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), expectOn);
      EXPECT_EQ(glIsEnabled(GL_LIGHTING), expectOn);
      if (!enabledBefore) ExpectPixel(400, 300, {0, 90, 0});  // the layer was drawn
    }
  }
}

// A two-band texture shows where the layer has scrolled to: a whole period
// brings the picture back, half a period swaps the bands.
TEST_F(ImageOverlays, ScrollLayersMoveByOneTextureSizePerPeriod) {
  // 2 x 2 texels: bottom row red, top row blue, left column dim, right bright.
  const GLuint bands = Texture(gltest::MakeRgbaTexture(
      2, 2, {150, 0, 0, 255, 250, 0, 0, 255, 0, 0, 150, 255, 0, 0, 250, 255}));
  onezeroTexture.textureName = endscrollTexture.textureName = coolscrollTexture.textureName = bands;
  const auto frameAt = [](void (*draw)(), float time) {
    gltest::ResetGlStateWithTexturing();
    glDisable(GL_DEPTH_TEST);
    sceneTimeline.sceneTime = time;
    draw();
    glLoadIdentity();
    return gltest::ReadFrame();
  };
  struct Case {
    const char* name;
    void (*draw)();
    float period;
    bool vertical;
  };
  const Case cases[] = {{"onezero", DrawOnezeroScroll, 5.0f, true},
                        {"end", DrawEndScroll, 50.0f, true},
                        {"cool", DrawCoolScroll, 5.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = frameAt(c.draw, 0.0f);
    // At time 0: upper half blue, lower half red; left dim, right bright.
    const auto at = [](const std::vector<uint8_t>& f, int x, int y) {
      const size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
      return std::array<int, 3>{f[i], f[i + 1], f[i + 2]};
    };
    EXPECT_EQ(at(start, 300, 450), (std::array<int, 3>{0, 0, 150}));
    EXPECT_EQ(at(start, 500, 150), (std::array<int, 3>{250, 0, 0}));
    const auto whole = frameAt(c.draw, c.period);
    EXPECT_EQ(gltest::CompareFrames(start, whole).largeDifferences, 0);
    const auto half = frameAt(c.draw, c.period / 2.0f);
    if (c.vertical) {
      EXPECT_EQ(at(half, 300, 450), (std::array<int, 3>{150, 0, 0}));
      EXPECT_EQ(at(half, 500, 150), (std::array<int, 3>{0, 0, 250}));
    } else {
      EXPECT_EQ(at(half, 300, 450), (std::array<int, 3>{0, 0, 250}));
      EXPECT_EQ(at(half, 500, 150), (std::array<int, 3>{150, 0, 0}));
    }
  }
}

// A quarter period on, each layer shows the texel row or column that was a
// quarter of the picture further along its way: the numbers picture moves
// down, the closing text up and the cool layer left. A 4 x 4 texture whose
// texels each carry their own column (red) and row (green) tells which texel
// lands where.
TEST_F(ImageOverlays, ScrollLayersMoveDownUpAndLeft) {
  std::vector<uint8_t> texels;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      texels.insert(texels.end(), {static_cast<uint8_t>(40 + 50 * column),
                                   static_cast<uint8_t>(40 + 50 * row), 0, 255});
    }
  }
  const GLuint grid = Texture(gltest::MakeRgbaTexture(4, 4, texels));
  onezeroTexture.textureName = endscrollTexture.textureName = coolscrollTexture.textureName = grid;
  // The pixel showing the quad's point (s, t) unshifted: the 2 x 2 quad 1.9
  // units ahead, in the 45 degree, 4 : 3 view.
  const double halfHeight = 1.9 * std::tan(22.5 * M_PI / 180.0);
  const auto pixelOf = [&](double s, double t) {
    return std::array<int, 2>{static_cast<int>((2 * s - 1) / (halfHeight * 4 / 3) * 400 + 400),
                              static_cast<int>((2 * t - 1) / halfHeight * 300 + 300)};
  };
  struct Case {
    const char* name;
    void (*draw)();
    float time;  // a quarter of the layer's period
    // The texel (column, row) seen at the middles of texels (1, 1) and (2, 2).
    std::array<int, 2> atFirst, atSecond;
  };
  const Case cases[] = {
      {"onezero moves down", DrawOnezeroScroll, 1.25f, {1, 2}, {2, 3}},
      {"end moves up", DrawEndScroll, 12.5f, {1, 0}, {2, 1}},
      {"cool moves left", DrawCoolScroll, 1.25f, {2, 1}, {3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gltest::ResetGlStateWithTexturing();
    glDisable(GL_DEPTH_TEST);
    sceneTimeline.sceneTime = c.time;
    c.draw();
    const auto first = pixelOf(0.375, 0.375), second = pixelOf(0.625, 0.625);
    ExpectPixel(first[0], first[1], {40 + 50 * c.atFirst[0], 40 + 50 * c.atFirst[1], 0}, 0);
    ExpectPixel(second[0], second[1], {40 + 50 * c.atSecond[0], 40 + 50 * c.atSecond[1], 0}, 0);
  }
}

TEST_F(ImageOverlays, SelectTextureBindsAndLeavesNoPixel) {
  const GLuint white = Texture(gltest::MakeSolidTexture(255, 255, 255));
  glClearColor(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadCallerModelview();
  const Matrix before = GetMatrix(GL_MODELVIEW_MATRIX);

  SelectTexture(white);

  EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(white));
  ExpectMatrixNear(GetMatrix(GL_MODELVIEW_MATRIX), before);
  const auto frame = gltest::ReadFrame();
  int changed = 0;
  for (size_t i = 0; i < frame.size(); i += 3) {
    changed += frame[i] != 10 || frame[i + 1] != 20 || frame[i + 2] != 30;
  }
  EXPECT_EQ(changed, 0);
  std::vector<float> depth(static_cast<size_t>(kWidth) * kHeight);
  glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  int written = 0;
  for (float d : depth) written += d != 1.0f;
  EXPECT_EQ(written, 0);
}

TEST_F(ImageOverlays, TexturedSphereDrawsAdditivelyAndResetsTheTextureMatrix) {
  const GLuint white = Texture(gltest::MakeSolidTexture(120, 120, 120));
  glDisable(GL_TEXTURE_2D);  // the sphere enables it itself
  glMatrixMode(GL_TEXTURE);
  glTranslatef(0.5f, 0.0f, 0.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const Matrix before = GetMatrix(GL_MODELVIEW_MATRIX);
  sceneTimeline.sceneTime = 2.0f;
  glDisable(GL_DEPTH_TEST);
  glClearColor(0.0f, 0.0f, 50 / 255.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  DrawTexturedSphere(white);

  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE);
  EXPECT_TRUE(IsIdentity(GetMatrix(GL_TEXTURE_MATRIX)));
  EXPECT_EQ(GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
  ExpectMatrixNear(GetMatrix(GL_MODELVIEW_MATRIX), before);
  EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(white));
  // Depth test off: the middle of the view sees the sphere's near and far
  // sides, each added onto the background.
  ExpectPixel(400, 300, {240, 240, 255});
}

// The sphere as GL drew it, vertex by vertex. GLU puts the point of texture
// coordinate (s, t) at 0.7 (-sin 2 pi s sin p, cos 2 pi s sin p, cos p) with
// p = pi (1 - t); the sphere turns -180 degrees about (0, 1, 20), moves 5 back
// and is stretched by (5, 5, 1). At time 0 the texture matrix is the identity,
// so that drawing gives each vertex's own coordinate; at time 2 the coordinate
// must have turned 50 degrees about y and then 50 about x.
TEST_F(ImageOverlays, TexturedSphereStandsTurnedAndStretchedAndItsTextureTurns) {
  using gltest::operator*;
  using gltest::Apply;
  using gltest::Near;
  using gltest::Orthographic;
  using gltest::Rotation;
  using gltest::Scaling;
  using gltest::ToWindow;
  using gltest::Translation;
  const GLuint texture = Texture(gltest::MakeSolidTexture(120, 120, 120));
  const gltest::Matrix projection = Orthographic(-8, 8, -6, 6, 0, 10);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection.data());
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  sceneTimeline.sceneTime = 0.0f;
  const auto still = gltest::CapturePolygons([&] { DrawTexturedSphere(texture); });
  sceneTimeline.sceneTime = 2.0f;
  const auto turned = gltest::CapturePolygons([&] { DrawTexturedSphere(texture); });

  const gltest::Matrix sphere =
      projection * Scaling(5, 5, 1) * Translation(0, 0, -5) * Rotation(-180, 0, 1, 20);
  const gltest::Matrix textureTurn = Rotation(50, 1, 0, 0) * Rotation(50, 0, 1, 0);
  ASSERT_GT(still.size(), 2500u);
  ASSERT_EQ(turned.size(), still.size());
  int misplaced = 0, mistextured = 0;
  for (size_t p = 0; p < still.size(); ++p) {
    ASSERT_EQ(turned[p].size(), still[p].size());
    for (size_t v = 0; v < still[p].size(); ++v) {
      const double s = still[p][v].texture[0], t = still[p][v].texture[1];
      const double polar = M_PI * (1 - t), r = 0.7;
      const auto expected =
          ToWindow(sphere, -r * std::sin(2 * M_PI * s) * std::sin(polar),
                   r * std::cos(2 * M_PI * s) * std::sin(polar), r * std::cos(polar));
      if (!Near(still[p][v].window, expected, 0.05, 1e-4) && ++misplaced <= 3) {
        ADD_FAILURE() << "vertex of (" << s << ", " << t << ") at (" << still[p][v].window[0]
                      << ", " << still[p][v].window[1] << "), expected (" << expected[0] << ", "
                      << expected[1] << ")";
      }
      const auto want = Apply(textureTurn, {s, t, 0, 1});
      for (int k = 0; k < 4; ++k) {
        if (std::fabs(turned[p][v].texture[k] - want[k]) > 1e-4 && ++mistextured <= 3) {
          ADD_FAILURE() << "at time 2 the coordinate (" << s << ", " << t << ") became component "
                        << k << " = " << turned[p][v].texture[k] << ", expected " << want[k];
        }
      }
    }
  }
  EXPECT_EQ(misplaced, 0);
  EXPECT_EQ(mistextured, 0);
}
