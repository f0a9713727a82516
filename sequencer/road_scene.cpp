// Slot 3: the small model above the scrolling road strip, with the star image
// over both. No closing fade. Leaves lights 0 and 1 off but lighting on, and
// the fog of slot 2 still enabled.
#include <GL/gl.h>

#include "effects/lights_fog.h"
#include "effects/mesh_objects.h"
#include "overlays/image_overlays.h"
#include "resources/md2_animation.h"
#include "sequencer/scene_compositions.h"
#include "show_state/scene_models.h"
#include "show_state/scene_textures.h"

void DrawRoadScene() {
  EnablePointLight();
  SelectTexture(aiTexture.textureName);

  glPushMatrix();
  glTranslatef(0.0f, 0.18f, -1.0f);
  glScalef(0.0075f, 0.0075f, 0.0075f);
  glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
  DrawMd2Model(sceneModel3);
  glPopMatrix();

  glDisable(GL_LIGHT1);
  glPushMatrix();
  DrawScrollingStrip();  // switches light 1 on again itself
  glPopMatrix();

  glDisable(GL_LIGHT1);
  EnableWhiteLight();
  DrawAdditiveOverlay(0.0f, 0.0f, -1.9f, stjerneTexture.textureName);
  glDisable(GL_LIGHT0);
}
