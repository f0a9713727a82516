// Cube lattice: 5 x 5 x 5 side-2 cubes textured with BG.tga and blended
// additively, each turning about its own diagonal with the scene clock, the
// block 20 units ahead turning one degree further about x, y and z per call.
// The cube centres stand at -12..8 in steps of 5, so the block turns about a
// point off its middle. No normals are sent.
// Reads sceneTime; writes its own block angle (+1 per call, never reset).
// Leaves: blending on with (GL_SRC_ALPHA, GL_ONE), both polygon faces filled,
// bgTexture bound, the modelview restored; depth testing as the caller set it.
#include "effects/cube_lattice.h"

#include <GL/gl.h>

#include "effects/axis_rotation.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"

namespace {

// What the lattice keeps between frames.
struct LatticeState {
  float angle = 0.0f;  // degrees about x, y and z; +1 before each frame is drawn
};
LatticeState lattice;

struct LatticeCorner {
  float s, t, x, y, z;
};

// Faces y+, z+, x+, x-, y-, z-. The face x = +1 repeats (0, 1) at its first
// and fourth corners: the image is deliberately not mapped square there.
const LatticeCorner latticeFaces[6][4] = {
    {{1, 0, 1, 1, 1}, {1, 1, 1, 1, -1}, {0, 1, -1, 1, -1}, {0, 0, -1, 1, 1}},
    {{1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}, {0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}},
    {{0, 1, 1, 1, 1}, {0, 0, 1, -1, 1}, {1, 0, 1, -1, -1}, {0, 1, 1, 1, -1}},
    {{1, 1, -1, 1, 1}, {0, 1, -1, 1, -1}, {0, 0, -1, -1, -1}, {1, 0, -1, -1, 1}},
    {{1, 0, -1, -1, 1}, {1, 1, -1, -1, -1}, {0, 1, 1, -1, -1}, {0, 0, 1, -1, 1}},
    {{0, 0, 1, -1, -1}, {1, 0, -1, -1, -1}, {1, 1, -1, 1, -1}, {0, 1, 1, 1, -1}},
};

void DrawLatticeCube() {
  for (const auto& face : latticeFaces) {
    glBindTexture(GL_TEXTURE_2D, bgTexture.textureName);
    glBegin(GL_QUADS);
    for (const LatticeCorner& c : face) {
      glTexCoord2f(c.s, c.t);
      glVertex3f(c.x, c.y, c.z);
    }
    glEnd();
  }
}

}  // namespace

float LatticeAngle() { return lattice.angle; }

void SetLatticeAngle(float degrees) { lattice.angle = degrees; }

void DrawCubeLattice() {
  const float t = sceneTimeline.sceneTime;
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -20.0f);
  lattice.angle += 1.0f;
  glRotatef(lattice.angle, 1.0f, 0.0f, 0.0f);
  glRotatef(lattice.angle, 0.0f, 1.0f, 0.0f);
  glRotatef(lattice.angle, 0.0f, 0.0f, 1.0f);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      for (int k = 0; k < 5; ++k) {
        glPushMatrix();
        glTranslatef(5.0f * i - 12.0f, 5.0f * j - 12.0f, 5.0f * k - 12.0f);
        // Angle and axis both scale with t: at t = 0 the cubes stay unturned.
        RotateAboutAxis(t / 2.0f, t / 2.0f, t / 2.0f, t / 2.0f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glPolygonMode(GL_FRONT, GL_FILL);
        glPolygonMode(GL_BACK, GL_FILL);
        DrawLatticeCube();
        glPopMatrix();
      }
    }
  }
  glPopMatrix();
}
