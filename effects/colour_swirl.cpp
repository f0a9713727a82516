// Colour swirl: colors.tga on one 2 x 2 quad 1.9 units ahead, its texture
// coordinates and the texture matrix driven by sines, cosines and a tangent
// of the scene clock, so the colours stretch, slide and fold.
// Reads sceneTime.
// Leaves: matrix mode GL_MODELVIEW, the texture matrix identity, the modelview
// restored, colorsTexture bound; blending, depth and lighting as the caller set them.
#include "effects/colour_swirl.h"

#include <GL/gl.h>

#include <cmath>

#include "effects/axis_rotation.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"

void DrawColourSwirl() {
  const float t = sceneTimeline.sceneTime;
  // Double-precision sines of the float time; rounded to float only where GL takes them.
  const double sinT = std::sin(static_cast<double>(t));
  const double cosT = std::cos(static_cast<double>(t));

  glPushMatrix();
  glTranslatef(0.0f, 0.0f, -1.9f);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glTranslatef(t / 8.0f, 0.0f, 0.0f);
  glScalef(static_cast<float>(sinT), static_cast<float>(cosT), static_cast<float>(std::sin(cosT)));
  // A turn of at most about 1.56 degrees about texture x; its axis cos(t / 20)
  // only vanishes far beyond the scene's length.
  RotateAboutAxis(static_cast<float>(std::tan(std::sin(t / 10.0))),
                  static_cast<float>(std::cos(t / 20.0)), 0.0f, 0.0f);
  glMatrixMode(GL_MODELVIEW);

  glBindTexture(GL_TEXTURE_2D, colorsTexture.textureName);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, static_cast<float>(sinT + 1));
  glVertex3f(-1.0f, 1.0f, 0.0f);
  glTexCoord2f(static_cast<float>(sinT), static_cast<float>(-std::sin(cosT)));
  glVertex3f(-1.0f, -1.0f, 0.0f);
  glTexCoord2f(static_cast<float>(1 - sinT), 0.0f);
  glVertex3f(1.0f, -1.0f, 0.0f);
  glTexCoord2f(1.0f, static_cast<float>(cosT + 1));
  glVertex3f(1.0f, 1.0f, 0.0f);
  glEnd();

  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}
