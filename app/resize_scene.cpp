// Viewport and projection; see resize_scene.h.
#include "app/resize_scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

void ResizeScene(int width, int height) {
  if (height == 0) height = 1;  // a minimised window reports height 0
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Near plane is the single-precision 0.1 widened to double.
  gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height),
                 static_cast<double>(0.1f), 100000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
