// Lights and fog: the parameters each set-up writes, the light position taken
// through the modelview, and the backwards ramp of the near black fog.
#include <gtest/gtest.h>

#include <array>

#include "effects/lights_fog.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"

namespace {

// Light position comes back as GL stored it, after the modelview at the time of setting, which is
// why the point light test can check a transformed position.
std::array<float, 4> LightParameter(GLenum light, GLenum name) {
  std::array<float, 4> v{};
  glGetLightfv(light, name, v.data());
  return v;
}

std::array<float, 4> FogColour() {
  std::array<float, 4> v{};
  glGetFloatv(GL_FOG_COLOR, v.data());
  return v;
}

// Reads one float state value, used here for the fog start and end distances.
float GetFloat(GLenum name) {
  float v = 0;
  glGetFloatv(name, &v);
  return v;
}

// A white square facing the eye at distance d, covering the view's centre.
void DrawWhiteSquareAt(float d) {
  // All four corners share z = -d, so the whole quad sits at one depth and the centre pixel's fog
  // depends on d alone.
  glBegin(GL_QUADS);
  glVertex3f(-0.1f, -0.1f, -d);
  glVertex3f(0.1f, -0.1f, -d);
  glVertex3f(0.1f, 0.1f, -d);
  glVertex3f(-0.1f, 0.1f, -d);
  glEnd();
}

}  // namespace

TEST(LightsFog, InitFogSetsLinearBlackZeroToThirtyAndLeavesFogOff) {
  gltest::ResetGlState();
  InitFog();
  EXPECT_EQ(gltest::GetInt(GL_FOG_MODE), GL_LINEAR);
  EXPECT_EQ(FogColour(), (std::array<float, 4>{0, 0, 0, 1}));
  EXPECT_EQ(gltest::GetInt(GL_FOG_HINT), GL_NICEST);
  EXPECT_EQ(GetFloat(GL_FOG_START), 0.0f);
  EXPECT_EQ(GetFloat(GL_FOG_END), 30.0f);
  EXPECT_FALSE(glIsEnabled(GL_FOG));

  // Linear 0..30: at 15 units a white surface keeps half its brightness.
  glEnable(GL_FOG);
  DrawWhiteSquareAt(15.0f);
  // Linear fog factor is (end - z) / (end - start) = (30 - 15) / 30 = 0.5, so white 255 blended
  // with black fog gives about 128.
  EXPECT_NEAR(gltest::PixelAt(400, 300)[0], 128, 3);
}

TEST(LightsFog, NearBlackFogRampRunsBackwardsFrom188To2) {
  gltest::ResetGlState();
  InitFog();
  SetNearBlackFog();
  EXPECT_EQ(gltest::GetInt(GL_FOG_MODE), GL_LINEAR);
  EXPECT_EQ(FogColour(), (std::array<float, 4>{0, 0, 0, 0}));
  EXPECT_EQ(GetFloat(GL_FOG_START), 2.0f);
  // End lies below start, so the factor (1.88 - z) / (1.88 - 2) = (z - 1.88) / 0.12 grows with
  // distance and near surfaces are the ones fogged.
  EXPECT_EQ(GetFloat(GL_FOG_END), 1.88f);
  EXPECT_FALSE(glIsEnabled(GL_FOG));

  glEnable(GL_FOG);
  struct Case {
    float distance;
    int brightness;
  };
  // Nearer than 1.88 black, half at 1.94, untouched beyond 2.
  const Case cases[] = {{1.5f, 0}, {1.94f, 128}, {2.5f, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawWhiteSquareAt(c.distance);
    const auto pixel = gltest::PixelAt(400, 300);
    EXPECT_NEAR(pixel[0], c.brightness, 3);
    // Fog colour is black, so white stays grey and red must equal blue.
    EXPECT_EQ(pixel[0], pixel[2]);
  }
  glDisable(GL_FOG);
}

TEST(LightsFog, WhiteLightIsLightZeroWithDefaultPositionAndNoAmbient) {
  gltest::ResetGlState();
  EnableWhiteLight();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
  EXPECT_EQ(LightParameter(GL_LIGHT0, GL_DIFFUSE), (std::array<float, 4>{1, 1, 1, 1}));
  EXPECT_EQ(LightParameter(GL_LIGHT0, GL_SPECULAR), (std::array<float, 4>{1, 1, 1, 1}));
  EXPECT_EQ(LightParameter(GL_LIGHT0, GL_AMBIENT), (std::array<float, 4>{0, 0, 0, 1}));
  // (0, 0, 1, 0) is GL's default for light 0: directional, with w = 0, along +z.
  EXPECT_EQ(LightParameter(GL_LIGHT0, GL_POSITION), (std::array<float, 4>{0, 0, 1, 0}));
}

TEST(LightsFog, PointLightSitsTwoUpInTheCurrentModelview) {
  gltest::ResetGlState();
  EnablePointLight();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_EQ(LightParameter(GL_LIGHT1, GL_AMBIENT), (std::array<float, 4>{0.2f, 0.2f, 0.2f, 1}));
  EXPECT_EQ(LightParameter(GL_LIGHT1, GL_DIFFUSE), (std::array<float, 4>{1, 1, 1, 1}));
  EXPECT_EQ(LightParameter(GL_LIGHT1, GL_SPECULAR), (std::array<float, 4>{0, 0, 0, 1}));
  // w = 1 makes it a positional light; under an identity modelview the stored point stays (0, 2,
  // 0).
  EXPECT_EQ(LightParameter(GL_LIGHT1, GL_POSITION), (std::array<float, 4>{0, 2, 0, 1}));
  EXPECT_EQ(gltest::GetInt(GL_LIGHT_MODEL_TWO_SIDE), 1);
  EXPECT_EQ(gltest::GetInt(GL_LIGHT_MODEL_LOCAL_VIEWER), 0);

  // Under a camera view the light is placed in that view's world.
  glTranslatef(1.0f, 0.0f, -3.0f);
  glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
  EnablePointLight();
  const auto p = LightParameter(GL_LIGHT1, GL_POSITION);
  // Rotating (0, 2, 0) by 90 degrees about z gives (-2, 0, 0), and the translation by (1, 0, -3)
  // then gives (-1, 0, -3).
  EXPECT_NEAR(p[0], -1.0f, 1e-5f);  // (0, 2) turned 90 degrees, then shifted
  EXPECT_NEAR(p[1], 0.0f, 1e-5f);
  EXPECT_NEAR(p[2], -3.0f, 1e-5f);
  EXPECT_EQ(p[3], 1.0f);
  glLoadIdentity();
}
