// Slot 6: the tumbling cube lattice with the masked credits over it. No
// closing fade. Leaves light 1 off, light 0 and lighting on, depth test on,
// blending off and the modelview scaled by the masked overlay.
#include <GL/gl.h>

#include "effects/cube_lattice.h"
#include "effects/lights_fog.h"
#include "overlays/image_overlays.h"
#include "sequencer/scene_compositions.h"
#include "show_state/scene_textures.h"

void DrawLatticeScene() {
  EnablePointLight();
  DrawCubeLattice();

  glDisable(GL_LIGHT1);
  glDisable(GL_DEPTH_TEST);
  EnableWhiteLight();
  DrawMaskedOverlay(0.0f, 0.0f, -1.8f, credmaskTexture.textureName, credTexture.textureName);

  glDisable(GL_LIGHT1);
  glEnable(GL_DEPTH_TEST);
}
