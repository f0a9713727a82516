// The isosurface on real GL: what one frame leaves behind, what single cells
// emit (captured in feedback mode), and that the whole-grid pass draws exactly
// what polygonising cell by cell draws.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "overlays/isosurface.h"
#include "tests/support/feedback_capture.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"
#include "tests/support/reference_drawings.h"

using gltest::GetInt;
using gltest::GetMatrix;

namespace {

// Puts the running turn, time and field moment back as they were, keeping tests apart.
class Isosurface : public testing::Test {
 protected:
  void SetUp() override {
    motion_ = IsosurfaceMotion();
    fieldTime_ = CurrentIsoField().time;
    gltest::ResetGlStateWithTexturing();
  }
  void TearDown() override {
    SetIsosurfaceMotion(motion_);
    SetIsoTime(fieldTime_);
    for (GLuint t : textures_) glDeleteTextures(1, &t);
    gltest::RestoreInitialState();
  }
  GLuint Texture(GLuint name) {
    textures_.push_back(name);
    return name;
  }
  IsoMotion motion_{};
  float fieldTime_ = 0.0f;
  std::vector<GLuint> textures_;
};

int CountPolygons(const std::vector<float>& feedback, int valuesPerVertex) {
  int polygons = 0;
  for (size_t i = 0; i < feedback.size();) {
    EXPECT_EQ(feedback[i], static_cast<float>(GL_POLYGON_TOKEN));
    const int vertices = static_cast<int>(feedback[i + 1]);
    i += 2 + static_cast<size_t>(vertices) * valuesPerVertex;
    ++polygons;
  }
  return polygons;
}

float fieldValue = 0.0f;
float ConstantField(float, float, float) { return fieldValue; }
// Low only at the origin: 0 there, 50 per 0.5 units of x + y + z.
float OriginLowField(float x, float y, float z) { return (x + y + z) * 100.0f; }

void MarchOneCell(const IsoSettings& settings) {
  glBegin(GL_TRIANGLES);
  MarchCube(settings, 0.0f, 0.0f, 0.0f, 0.5f);
  glEnd();
}

}  // namespace

TEST_F(Isosurface, ClearsTheFrameAndLeavesTextureGenerationOffAndTheModelview) {
  const GLuint texture = Texture(gltest::MakeVariedTexture());
  // Something drawn earlier in the frame, to be wiped.
  glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0.0f, 0.0f, 0.2f, 0.0f);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -1.5f);
  const auto before = GetMatrix(GL_MODELVIEW_MATRIX);
  const IsoSettings blobs = {.threshold = 30.0f, .sampleField = SampleBlobs};
  const IsoMotion start = IsosurfaceMotion();

  for (const bool textureOn : {true, false}) {
    if (textureOn)
      glEnable(GL_TEXTURE_2D);
    else
      glDisable(GL_TEXTURE_2D);
    DrawIsosurface(blobs, texture);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), textureOn);  // not touched
  }

  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
  EXPECT_EQ(GetMatrix(GL_MODELVIEW_MATRIX), before);
  const IsoMotion motion = IsosurfaceMotion();
  EXPECT_EQ(motion.pitch, start.pitch + 2.0f + 2.0f);
  EXPECT_EQ(motion.roll, start.roll + 2.5f + 2.5f);
  EXPECT_FLOAT_EQ(motion.time, start.time + 0.05f);
  EXPECT_EQ(CurrentIsoField().time, motion.time);
  EXPECT_EQ(isoSettings.sampleField, &SampleBlobs);  // what the last frame was drawn with
  EXPECT_EQ(isoSettings.threshold, 30.0f);
  // The corners of the view show only the clear colour; the middle the surface.
  const auto corner = gltest::PixelAt(0, 0);
  EXPECT_EQ(corner, (std::array<int, 3>{0, 0, 51}));
  EXPECT_NE(gltest::PixelAt(400, 300), corner);
}

TEST_F(Isosurface, CellWhollyBelowOrAboveEmitsNothing) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const IsoSettings constant = {.threshold = 30.0f, .sampleField = ConstantField};
  for (const float value : {-5.0f, 29.0f, 30.0f /* equal counts as below */, 31.0f, 1e6f}) {
    fieldValue = value;
    EXPECT_TRUE(gltest::Feedback([&] { MarchOneCell(constant); }).empty()) << "value " << value;
  }
}

TEST_F(Isosurface, CellWithOneCornerBelowEmitsOneTriangleOnItsThreeEdges) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  // Corner 0 (value 0) alone is below 1; the others are 50 or more.
  const IsoSettings originLow = {.threshold = 1.0f, .sampleField = OriginLowField};

  const auto feedback = gltest::Feedback([&] { MarchOneCell(originLow); });
  ASSERT_EQ(CountPolygons(feedback, 3 + 4 + 4), 1);
  ASSERT_EQ(feedback[1], 3.0f);
  // Each vertex sits 1/50 of the way along its edge (0.01 units): edges 0, 8, 3
  // in that order, that is +x, then +z, then +y. Window x = (ndc + 1) * 400.
  const float* v0 = &feedback[2];
  const float* v1 = v0 + 11;
  const float* v2 = v1 + 11;
  EXPECT_NEAR(v0[0], 404.0f, 0.01f);
  EXPECT_NEAR(v0[1], 300.0f, 0.01f);
  EXPECT_NEAR(v1[0], 400.0f, 0.01f);
  EXPECT_NEAR(v1[1], 300.0f, 0.01f);
  EXPECT_NEAR(v2[0], 400.0f, 0.01f);
  EXPECT_NEAR(v2[1], 303.0f, 0.01f);
}

// The grid pass reuses samples and edge vertices between cells; it must issue
// the very same vertices and normals, in the same order, as MarchCube called
// cell by cell. Compared as feedback (positions, lit colours, sphere-mapped
// texture coordinates) and as pictures, for both fields and several times.
TEST_F(Isosurface, SharedGridPassDrawsExactlyWhatCellByCellDraws) {
  const GLuint texture = Texture(gltest::MakeVariedTexture());
  glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat lightPosition[4] = {1.0f, 2.0f, 3.0f, 0.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);

  struct Case {
    const char* name;
    float (*field)(float, float, float);
  };
  for (const Case& c : {Case{"blobs", SampleBlobs}, Case{"ripple", SampleRipple}}) {
    for (const float time : {0.0f, 0.025f, 1.3f, 2.7f, 4.4f}) {
      SCOPED_TRACE(testing::Message() << c.name << " at time " << time);
      const auto drawFrame = [&](auto polygoniser) {
        const IsoSettings settings = {
            .threshold = 30.0f, .sampleField = c.field, .marchCube = polygoniser};
        SetIsosurfaceMotion({time * 80.0f, time * 100.0f, time});
        glLoadIdentity();
        DrawIsosurface(settings, texture);
      };

      drawFrame(gltest::MarchCubeEachCell);
      const auto cellByCell = gltest::ReadFrame();
      drawFrame(MarchCube);
      const auto shared = gltest::ReadFrame();
      EXPECT_GT(gltest::CountLitPixels(shared), 1000);
      EXPECT_EQ(gltest::CompareFrames(cellByCell, shared).differingPixels, 0);

      std::vector<float> feedback[2];
      int n = 0;
      for (auto polygoniser : {gltest::MarchCubeEachCell, MarchCube}) {
        feedback[n] = gltest::Feedback([&] { drawFrame(polygoniser); }, size_t{1} << 22);
        ASSERT_FALSE(feedback[n].empty());
        ++n;
      }
      ASSERT_EQ(feedback[0].size(), feedback[1].size());
      EXPECT_TRUE(feedback[0] == feedback[1]);
    }
  }
  glPopAttrib();
}
