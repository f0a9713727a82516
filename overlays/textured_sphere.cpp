// Additive textured GLU sphere over the scene, its texture turning with the
// scene clock (25 degrees per scene-time unit about x and about y).
//
// Reads: sceneTimeline.sceneTime.
// Leaves: GL_TEXTURE_2D enabled, blending off, blend (SRC_ALPHA, ONE), texture
// matrix identity, the texture bound, its quadric set to fill / smooth normals /
// texture coordinates; the modelview unchanged and current.
#include "overlays/textured_sphere.h"

#include <GL/glu.h>

#include "show_state/scene_timeline.h"

namespace {

// What the sphere keeps between frames. GLU quadrics belong to GLU, not to a
// GL context: made once before the window exists, kept across window
// re-creations and never deleted.
struct SphereState {
  GLUquadric* quadric = gluNewQuadric();
};
SphereState sphere;

}  // namespace

void DrawTexturedSphere(GLuint texture) {
  glPushMatrix();
  glEnable(GL_TEXTURE_2D);
  glScalef(5.0f, 5.0f, 1.0f);
  glTranslatef(0.0f, 0.0f, -5.0f);
  glRotatef(-180.0f, 0.0f, 1.0f, 20.0f);  // GL normalises the axis
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);

  const float turn = sceneTimeline.sceneTime * 25.0f;
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glRotatef(turn, 1.0f, 0.0f, 0.0f);
  glRotatef(turn, 0.0f, 1.0f, 0.0f);
  glMatrixMode(GL_MODELVIEW);

  glBindTexture(GL_TEXTURE_2D, texture);
  gluQuadricDrawStyle(sphere.quadric, GLU_FILL);
  gluQuadricNormals(sphere.quadric, GLU_SMOOTH);
  gluQuadricTexture(sphere.quadric, GL_TRUE);
  const float radius = 0.7f;  // a float, widened to double for GLU
  gluSphere(sphere.quadric, radius, 50, 50);

  glPopMatrix();
  glDisable(GL_BLEND);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}
