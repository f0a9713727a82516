// Textured tunnel that wobbles with tickPhase; clears the frame, leaves fog on.
#pragma once
#include <GL/gl.h>

// The tube's grid, [i around][j along], recomputed in full by every call;
// ring i = 32 lies on ring 0, closing the tube.
constexpr int kTunnelPoints = 33;
extern float tunnelTex[kTunnelPoints][kTunnelPoints][2];    // (s, t)
extern float tunnelVerts[kTunnelPoints][kTunnelPoints][3];  // (x, y, z)

void DrawWobbleTunnel(GLuint texture);
