// Telescoping cube: a side-2 cube 5 units ahead, rolled by spinAngle, each
// face cut into four square frames and a centre square that slide inwards
// along the face normal by multiples of u = sin(swayAngle) + 1, so every face
// opens into a stepped tunnel and closes again. Sphere-mapped with cubeTexture,
// its own copy of marmor.tga. No normals are sent: lighting and the sphere map
// use the current normal left by earlier drawing.
// Reads spinAngle, swayAngle. Clears colour and depth itself.
// Leaves: texture generation off, cubeTexture bound, the modelview restored;
// lighting, blending and depth state as the caller set them.
#include "effects/telescope_cube.h"

#include <GL/gl.h>

#include <cassert>
#include <cmath>

#include "show_state/slow_angles.h"

TgaTexture cubeTexture;

namespace {

// Ring k runs between half-sizes 1 - 0.2k and 0.8 - 0.2k as a 10-point strip;
// the values are the written constants, not computed.
// clang-format off
const float ringTable[4][10][2] = {
    {{-1.0f, 1.0f}, {-0.8f, 0.8f}, {-1.0f, -1.0f}, {-0.8f, -0.8f}, {1.0f, -1.0f},
     {0.8f, -0.8f}, {1.0f, 1.0f}, {0.8f, 0.8f}, {-1.0f, 1.0f}, {-0.8f, 0.8f}},
    {{-0.8f, 0.8f}, {-0.6f, 0.6f}, {-0.8f, -0.8f}, {-0.6f, -0.6f}, {0.8f, -0.8f},
     {0.6f, -0.6f}, {0.8f, 0.8f}, {0.6f, 0.6f}, {-0.8f, 0.8f}, {-0.6f, 0.6f}},
    {{-0.6f, 0.6f}, {-0.4f, 0.4f}, {-0.6f, -0.6f}, {-0.4f, -0.4f}, {0.6f, -0.6f},
     {0.4f, -0.4f}, {0.6f, 0.6f}, {0.4f, 0.4f}, {-0.6f, 0.6f}, {-0.4f, 0.4f}},
    {{-0.4f, 0.4f}, {-0.2f, 0.2f}, {-0.4f, -0.4f}, {-0.2f, -0.2f}, {0.4f, -0.4f},
     {0.2f, -0.2f}, {0.4f, 0.4f}, {0.2f, 0.2f}, {-0.4f, 0.4f}, {-0.2f, 0.2f}},
};
// clang-format on
const float centreSquare[4][2] = {{0.2f, 0.2f}, {0.2f, -0.2f}, {-0.2f, -0.2f}, {-0.2f, 0.2f}};

// Table point (a, b) on the plane at offset c of each face orientation.
void VertexXY(const float p[2], float c) { glVertex3f(p[0], p[1], c); }
void VertexYZ(const float p[2], float c) { glVertex3f(c, p[0], p[1]); }
void VertexXZ(const float p[2], float c) { glVertex3f(p[0], c, p[1]); }

void RingStrip(int ring, float offset, void (*vertex)(const float*, float)) {
  assert(ring >= 0 && ring < 4 && "ring index outside the ring table");
  glBegin(GL_TRIANGLE_STRIP);
  for (const auto& point : ringTable[ring]) vertex(point, offset);
  glEnd();
}

void CentreQuad(float offset, void (*vertex)(const float*, float)) {
  glBegin(GL_QUADS);
  for (const auto& point : centreSquare) vertex(point, offset);
  glEnd();
}

void DrawRingStripXY(int ring, float offset) { RingStrip(ring, offset, VertexXY); }
void DrawRingStripYZ(int ring, float offset) { RingStrip(ring, offset, VertexYZ); }
void DrawRingStripXZ(int ring, float offset) { RingStrip(ring, offset, VertexXZ); }
void DrawCentreQuadXY(float offset) { CentreQuad(offset, VertexXY); }
void DrawCentreQuadYZ(float offset) { CentreQuad(offset, VertexYZ); }
void DrawCentreQuadXZ(float offset) { CentreQuad(offset, VertexXZ); }

// One face: rings 0..3 and the centre square at their offsets, which run from
// the face's own plane (side -1 or +1) towards and past the cube's centre.
void DrawFace(float side, const float steps[5], void (*ring)(int, float), void (*centre)(float)) {
  glBindTexture(GL_TEXTURE_2D, cubeTexture.textureName);
  for (int k = 0; k < 4; ++k) ring(k, side < 0 ? steps[k] - 1.0f : 1.0f - steps[k]);
  centre(side < 0 ? steps[4] - 1.0f : 1.0f - steps[4]);
}

}  // namespace

void LoadCubeTexture() { LoadDataTexture(cubeTexture, "marmor.tga"); }

void TelescopeSteps(float sway, float steps[5]) {
  const float u =
      static_cast<float>(std::sin(static_cast<double>(sway)) + 1.0);  // double sine, rounded once
  const float d2 = u + u;
  steps[0] = 0.0f;
  steps[1] = u;
  steps[2] = d2;
  steps[3] = u + d2;
  steps[4] = d2 + d2;
}

void DrawTelescopeCube() {
  float steps[5];
  TelescopeSteps(swayAngle, steps);

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  glRotatef(spinAngle, 0.0f, 0.0f, 1.0f);
  glTranslatef(0.0f, 0.0f, -5.0f);
  glTexGenf(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGenf(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);

  DrawFace(-1.0f, steps, DrawRingStripXY, DrawCentreQuadXY);  // z = -1
  DrawFace(1.0f, steps, DrawRingStripXY, DrawCentreQuadXY);   // z = +1
  DrawFace(-1.0f, steps, DrawRingStripYZ, DrawCentreQuadYZ);  // x = -1
  DrawFace(1.0f, steps, DrawRingStripYZ, DrawCentreQuadYZ);   // x = +1
  DrawFace(-1.0f, steps, DrawRingStripXZ, DrawCentreQuadXZ);  // y = -1
  DrawFace(1.0f, steps, DrawRingStripXZ, DrawCentreQuadXZ);   // y = +1

  glPopMatrix();
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
}
