// Slot 4: the house picture behind the large model, film scratches over both,
// then the closing fade. Fog from slot 2 is still on. The scratches' ortho
// brackets leave depth test and lighting on, blending off, colour white.
#include <GL/gl.h>

#include "effects/lights_fog.h"
#include "effects/ortho_overlay.h"
#include "effects/scratch_lines.h"
#include "overlays/image_overlays.h"
#include "resources/md2_animation.h"
#include "sequencer/closing_fade.h"
#include "sequencer/scene_compositions.h"
#include "show_state/scene_models.h"
#include "show_state/scene_textures.h"

void DrawHouseScene() {
  EnableWhiteLight();
  DrawOverlayQuad(0.0f, 0.0f, -1.8f, husTexture.textureName);
  glDisable(GL_LIGHT0);

  EnablePointLight();
  SelectTexture(aiTexture.textureName);
  glPushMatrix();
  glTranslatef(0.0f, -0.4f, -1.0f);
  glScalef(0.015f, 0.015f, 0.015f);
  glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
  DrawMd2Model(sceneModel4);
  glPopMatrix();
  glDisable(GL_LIGHT1);

  BeginOrtho2D();
  DrawScratchLines();
  EndOrtho2D();

  DrawClosingFade(kHouseFadeStart);
}
