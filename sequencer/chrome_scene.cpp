// Slot 12: the chrome mesh, the turning model in front of it and the onezero
// scroller, then the closing fade drawn with blending off, so it replaces the
// picture. The chrome mesh leaves the depth function at GL_LESS for the rest
// of the show. Leaves lights 0 and 1 off, lighting on, blending off.
#include <GL/gl.h>

#include "effects/lights_fog.h"
#include "effects/mesh_objects.h"
#include "overlays/image_overlays.h"
#include "resources/md2_animation.h"
#include "sequencer/closing_fade.h"
#include "sequencer/scene_compositions.h"
#include "show_state/scene_models.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"

void DrawChromeScene() {
  EnablePointLight();
  DrawChromeMesh();
  SelectTexture(aiTexture.textureName);

  glPushMatrix();
  glTranslatef(-0.5f, -0.3f, -1.8f);
  glScalef(0.015f, 0.015f, 0.015f);
  glRotatef(sceneTimeline.sceneTime * 4.0f, 0.0f, 1.0f, 0.0f);
  DrawMd2Model(sceneModel12);
  glPopMatrix();

  glDisable(GL_LIGHT1);
  EnableWhiteLight();
  DrawOnezeroScroll();

  glDisable(GL_LIGHT0);
  glDisable(GL_BLEND);
  DrawClosingFade(kSceneFadeStart);
}
