// Wobbling tunnel: its grid from tickPhase, the frame it clears and fills,
// and the state it leaves (lighting off, fog on).
#include <gtest/gtest.h>

#include <cmath>

#include "effects/lights_fog.h"
#include "effects/wobble_tunnel.h"
#include "show_state/frame_clock.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_starting_state.h"
#include "tests/support/gl_test_support.h"
#include "tests/support/gl_textures.h"

TEST(WobbleTunnel, GridNarrowsIntoTheDistanceWithTheMouthCentred) {
  gltest::ResetGlState();
  for (float phase : {0.0f, 123.4f}) {
    SCOPED_TRACE(phase);
    tickPhase = phase;
    DrawWobbleTunnel(0);
    for (int i = 0; i < kTunnelPoints; ++i) {
      const double a = i * static_cast<double>(0.19634955f);
      // Mouth ring: radius 3 round the axis at z = 0 whatever the phase.
      EXPECT_NEAR(TunnelPointAt(i, 0).x, 3 * std::cos(a), 1e-5);
      EXPECT_NEAR(TunnelPointAt(i, 0).y, 3 * std::sin(a), 1e-5);
      EXPECT_EQ(TunnelPointAt(i, 0).z, 0.0f);
      EXPECT_EQ(TunnelPointAt(i, 32).z, -32.0f);
      // Ring 32 closes the tube on ring 0.
      for (int j = 0; j < kTunnelPoints; ++j) {
        EXPECT_NEAR(TunnelPointAt(32, j).x, TunnelPointAt(0, j).x, 1e-4f);
        EXPECT_NEAR(TunnelPointAt(32, j).y, TunnelPointAt(0, j).y, 1e-4f);
      }
    }
    // Far ring radius 1/3 about its displaced centre.
    double cx = 0, cy = 0;
    for (int i = 0; i < 32; ++i) {
      cx += TunnelPointAt(i, 32).x / 32.0;
      cy += TunnelPointAt(i, 32).y / 32.0;
    }
    const double r = std::hypot(TunnelPointAt(0, 32).x - cx, TunnelPointAt(0, 32).y - cy);
    EXPECT_NEAR(r, 1.0 / 3.0, 1e-4);
  }
  // At phase 0 ring j is shifted by r (2 sin(2j/29) + cos(2j/13) - 1) in x.
  tickPhase = 0.0f;
  DrawWobbleTunnel(0);
  const int j = 20;
  const double r = 3 - j / 12.0;
  EXPECT_NEAR(
      TunnelPointAt(8, j).x,
      r * (std::cos(8 * 0.19634955) + 2 * std::sin(2.0 * j / 29) + std::cos(2.0 * j / 13) - 1),
      1e-4);
  // Texture: s goes once round, t slides with the phase.
  EXPECT_NEAR(TunnelPointAt(32, 0).s - TunnelPointAt(0, 0).s, 1.0f, 1e-6f);
  tickPhase = 40.0f;
  DrawWobbleTunnel(0);
  EXPECT_NEAR(TunnelPointAt(5, 10).t, 10 / 32.0 + (120.0 + 10) / 120.0, 1e-6);
}

TEST(WobbleTunnel, ClearsFillsAndLeavesFogOnLightingOff) {
  gltest::ResetGlState();
  InitFog();
  const GLuint texture =
      gltest::MakeRgbTexture(2, 2, {255, 255, 255, 200, 200, 200, 200, 200, 200, 255, 255, 255});
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glTranslatef(0.5f, 0.0f, 0.0f);
  const auto modelview = gltest::GetMatrix(GL_MODELVIEW_MATRIX);
  // Something red drawn earlier in the frame must be gone.
  glDisable(GL_TEXTURE_2D);
  glColor3f(1.0f, 0.0f, 0.0f);
  glRectf(-5.0f, -5.0f, 5.0f, 5.0f);
  glEnable(GL_TEXTURE_2D);
  glColor3f(1.0f, 1.0f, 1.0f);
  tickPhase = 0.0f;
  DrawWobbleTunnel(texture);

  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(gltest::GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
  EXPECT_TRUE(gltest::SameMatrix(gltest::GetMatrix(GL_MODELVIEW_MATRIX), modelview));

  const auto frame = gltest::ReadFrame();
  int red = 0, lit = 0;
  for (size_t i = 0; i < frame.size(); i += 3) {
    red += frame[i] > 0 && frame[i + 1] == 0 && frame[i + 2] == 0;
    lit += frame[i] > 150;
  }
  EXPECT_EQ(red, 0);
  EXPECT_GT(lit, 100000);  // the walls near the mouth fill the view's edges
  // The walls fill the corners of the view (the mouth is wider than the view).
  EXPECT_GT(gltest::PixelAt(5, 5)[0], 100);
  EXPECT_GT(gltest::PixelAt(795, 595)[0], 100);
  glDisable(GL_FOG);
  glDeleteTextures(1, &texture);
}
