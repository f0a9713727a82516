// Slot 14: the dot fountain with the cool scroller and the end scroller over
// it. No closing fade: the show ends when the slot does. Leaves depth test and
// lighting off, blending off.
#include <GL/gl.h>

#include "overlays/dot_fountain.h"
#include "overlays/image_overlays.h"
#include "sequencer/scene_compositions.h"

void DrawFountainScene() {
  DrawDotFountain();
  glColor3f(1.0f, 1.0f, 1.0f);
  DrawCoolScroll();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  DrawEndScroll();
}
