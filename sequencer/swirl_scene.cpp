// Slot 13: the colour swirl behind the masked wtfc1.tga picture, then the five
// spinning marble meshes lit by the point light. No closing fade. Leaves depth
// test and lighting on, light 1 off.
#include <GL/gl.h>

#include "effects/colour_swirl.h"
#include "effects/lights_fog.h"
#include "effects/mesh_objects.h"
#include "overlays/image_overlays.h"
#include "sequencer/scene_compositions.h"
#include "show_state/scene_textures.h"

void DrawSwirlScene() {
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  DrawColourSwirl();

  glPushMatrix();
  DrawMaskedOverlay(0.0f, 0.0f, -1.9f, wtfcmaskTexture.textureName, wtfc1Texture.textureName);
  glPopMatrix();

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  EnablePointLight();
  DrawSpinningMeshes();
  glDisable(GL_LIGHT1);
}
