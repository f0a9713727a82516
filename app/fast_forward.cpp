// Frames without pixels; see fast_forward.h.
#include "app/fast_forward.h"

#include <GL/gl.h>

#include "app/show_frame.h"

bool RenderShowFrameWithoutPixels() {
  GLint box[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  const bool goesOn = RenderShowFrame();
  glScissor(box[0], box[1], box[2], box[3]);
  if (!scissorWasOn) glDisable(GL_SCISSOR_TEST);
  return goesOn;
}
