// Textured tunnel that wobbles with tickPhase; clears the frame, leaves fog on.
#pragma once
#include <GL/gl.h>

void DrawWobbleTunnel(GLuint texture);

// Point (i around, j along) of the tube's grid as the last call drew it; every
// call recomputes the whole grid. Ring i = 32 lies on ring 0, closing the tube.
constexpr int kTunnelPoints = 33;
struct TunnelPoint {
  float s, t;     // texture coordinates
  float x, y, z;  // before the call's translation to z = -4.2
};
TunnelPoint TunnelPointAt(int i, int j);
