// Slot 5: the turning marble mesh in the backwards near-black fog, the wavy
// stone column behind it, the phil1.tga picture switching to phil2.tga at
// t = 13, film scratches, then the closing fade. Turns fog off (its near-black
// range stays set for the rest of the show) and lights 0 and 1 off; the ortho
// brackets switch lighting back on.
#include <GL/gl.h>

#include "effects/lights_fog.h"
#include "effects/ortho_overlay.h"
#include "effects/scratch_lines.h"
#include "effects/wavy_column.h"
#include "overlays/image_overlays.h"
#include "sequencer/closing_fade.h"
#include "sequencer/scene_compositions.h"
#include "show_state/mesh_lists.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"

namespace {
constexpr float kSecondPictureAt = 13.0f;
}

void DrawMarbleScene() {
  const float t = sceneTimeline.sceneTime;

  glEnable(GL_FOG);
  SetNearBlackFog();
  EnablePointLight();

  glPushMatrix();
  glTranslatef(-0.5f, 0.0f, -2.0f);
  glRotatef(t * 20.0f, 0.0f, 1.0f, 0.0f);
  glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
  glBindTexture(GL_TEXTURE_2D, marmorTexture.textureName);
  glCallList(meshList1);
  glPopMatrix();

  glPushMatrix();
  DrawWavyColumn(2.2f, 0.0f, -4.6f, stoneTexture.textureName);
  glPopMatrix();

  glDisable(GL_FOG);
  glDisable(GL_LIGHT1);

  const GLuint picture = t < kSecondPictureAt ? phil1Texture.textureName : phil2Texture.textureName;
  DrawAdditiveOverlay(0.0f, 0.0f, -1.9f, picture);

  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);

  BeginOrtho2D();
  DrawScratchLines();
  EndOrtho2D();

  DrawClosingFade(kSceneFadeStart);
}
