// Slots 0 and 1: the title images cut into drifting shards, glowing additively
// at half strength. Leaves blending on with (GL_SRC_ALPHA, GL_ONE), the colour
// (1, 1, 1, 0.5) and the title texture bound; slot 1 ends in the closing fade.
#include <GL/gl.h>

#include "effects/shard_field.h"
#include "overlays/image_overlays.h"
#include "sequencer/closing_fade.h"
#include "sequencer/scene_compositions.h"
#include "show_state/scene_textures.h"

namespace {

void DrawShardTitle(GLuint titleTexture) {
  // The shard field draws with whatever texture is bound.
  SelectTexture(titleTexture);
  glEnable(GL_BLEND);
  glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  glTranslatef(0.0f, 0.0f, -100.0f);
  DrawShardField();
}

}  // namespace

void DrawStartTitleScene() { DrawShardTitle(starttxtTexture.textureName); }

void DrawIntroTitleScene() {
  DrawShardTitle(introtxtTexture.textureName);
  DrawClosingFade(kIntroTitleFadeStart);
}
