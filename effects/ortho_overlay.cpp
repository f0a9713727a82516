// Orthographic overlay brackets: one unit per pixel of the 800 x 600 view,
// origin bottom-left, eye-space z -1..1 inside.
// Reads nothing. BeginOrtho2D turns lighting and depth testing off and pushes
// both matrices (projection replaced by the ortho volume, modelview by the
// identity), leaving GL_MODELVIEW current. EndOrtho2D pops both, leaves
// GL_MODELVIEW current and always ends with depth testing and lighting ON and
// blending OFF, whatever they were before.
#include "effects/ortho_overlay.h"

#include <GL/gl.h>

#include "platform/picture_size.h"

void BeginOrtho2D() {
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, platform::kPictureWidth, 0.0, platform::kPictureHeight, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void EndOrtho2D() {
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
}
