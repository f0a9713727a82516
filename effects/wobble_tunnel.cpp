// Wobbling tunnel: a textured tube from z = -4.2 to -36.2, radius 3 at the
// mouth narrowing to 1/3, whose deeper rings swing off the axis with tickPhase
// while the texture streams along the walls.
// Reads tickPhase (once per call); writes its own grid. Clears colour and depth itself.
// Leaves: GL_LIGHTING off, GL_FOG on (both stay so), the texture bound, the
// modelview restored; blending and depth testing as the caller set them.
#include "effects/wobble_tunnel.h"

#include <cassert>
#include <cmath>

#include "show_state/frame_clock.h"

namespace {

constexpr double kRingStep = 0.19634955f;  // pi / 16 in single precision

// The tube's grid, [i around][j along], recomputed in full by every call.
struct TunnelGrid {
  float tex[kTunnelPoints][kTunnelPoints][2];    // (s, t)
  float verts[kTunnelPoints][kTunnelPoints][3];  // (x, y, z)
};
TunnelGrid grid;

void ComputeTunnel(double p) {
  for (int i = 0; i < kTunnelPoints; ++i) {
    for (int j = 0; j < kTunnelPoints; ++j) {
      grid.tex[i][j][0] = static_cast<float>(std::cos((3 * p + 8 * j) / 60.0) / 2 + i / 32.0);
      grid.tex[i][j][1] = static_cast<float>(j / 32.0 + (3 * p + j) / 120.0);
    }
  }
  // The displacement terms cancel at j = 0 (q = p): the mouth stays centred.
  for (int i = 0; i < kTunnelPoints; ++i) {
    const double a = i * kRingStep;
    for (int j = 0; j < kTunnelPoints; ++j) {
      const double r = 3 - j / 12.0;
      const double q = 2 * j + p;
      grid.verts[i][j][0] =
          static_cast<float>(r * (std::cos(a) + 2 * std::sin(q / 29) + std::cos(q / 13) -
                                  2 * std::sin(p / 29) - std::cos(p / 13)));
      grid.verts[i][j][1] =
          static_cast<float>(r * (std::sin(a) + 2 * std::cos(q / 33) + std::sin(q / 17) -
                                  2 * std::cos(p / 33) - std::sin(p / 17)));
      grid.verts[i][j][2] = static_cast<float>(-j);
    }
  }
}

void SendTunnelPoint(int i, int j) {
  glTexCoord2f(grid.tex[i][j][0], grid.tex[i][j][1]);
  glVertex3f(grid.verts[i][j][0], grid.verts[i][j][1], grid.verts[i][j][2]);
}

}  // namespace

TunnelPoint TunnelPointAt(int i, int j) {
  assert(i >= 0 && i < kTunnelPoints && j >= 0 && j < kTunnelPoints &&
         "point outside the tunnel grid");
  return {grid.tex[i][j][0], grid.tex[i][j][1], grid.verts[i][j][0], grid.verts[i][j][1],
          grid.verts[i][j][2]};
}

void DrawWobbleTunnel(GLuint texture) {
  const double p = tickPhase;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glTranslatef(0.0f, 0.0f, -4.2f);
  ComputeTunnel(p);
  glEnable(GL_FOG);
  for (int i = 0; i < kTunnelPoints - 1; ++i) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    for (int j = 0; j < kTunnelPoints - 1; ++j) {
      SendTunnelPoint(i, j);
      SendTunnelPoint(i + 1, j);
      SendTunnelPoint(i + 1, j + 1);
      SendTunnelPoint(i, j + 1);
    }
    glEnd();
  }
  glPopMatrix();
}
