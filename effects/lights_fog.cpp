// Light and fog set-ups.
// Draws nothing and reads nothing; each call writes GL state that stays in
// force until a composition changes it:
//   InitFog          fog linear, black opaque, nicest, 0..30 (GL_FOG untouched)
//   SetNearBlackFog  fog black with alpha 0, start 2.0, end 1.88, linear: the
//                    ramp runs backwards, nearer than 1.88 is black
//   EnableWhiteLight light 0 diffuse and specular white; GL_LIGHTING, GL_LIGHT0 on
//   EnablePointLight light 1 ambient 0.2, diffuse white, at (0, 2, 0, 1) through
//                    the current modelview; two-sided, infinite viewer;
//                    GL_LIGHT1, GL_LIGHTING on
#include "effects/lights_fog.h"

#include <GL/gl.h>

void InitFog() {
  const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogfv(GL_FOG_COLOR, black);
  glHint(GL_FOG_HINT, GL_NICEST);
  glFogf(GL_FOG_START, 0.0f);
  glFogf(GL_FOG_END, 30.0f);
}

void SetNearBlackFog() {
  const GLfloat clearBlack[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  glFogfv(GL_FOG_COLOR, clearBlack);
  glFogf(GL_FOG_START, 2.0f);
  glFogf(GL_FOG_END, 1.88f);
  glFogi(GL_FOG_MODE, GL_LINEAR);
}

void EnableWhiteLight() {
  const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, white);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
}

void EnablePointLight() {
  const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  const GLfloat position[4] = {0.0f, 2.0f, 0.0f, 1.0f};
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT1, GL_POSITION, position);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 0.0f);
  glEnable(GL_LIGHT1);
  glEnable(GL_LIGHTING);
}
