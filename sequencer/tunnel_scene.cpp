// Slot 2: the stone tunnel with the masked stig1.tga picture over it, then the
// closing fade. The tunnel leaves fog on and lighting off; fog stays on into
// slots 3 and 4. The masked overlay leaves blending off.
#include <GL/gl.h>

#include "effects/wobble_tunnel.h"
#include "overlays/image_overlays.h"
#include "sequencer/closing_fade.h"
#include "sequencer/scene_compositions.h"
#include "show_state/scene_textures.h"

void DrawTunnelScene() {
  glColor3f(1.0f, 1.0f, 1.0f);
  glPushMatrix();
  DrawWobbleTunnel(stoneTexture.textureName);
  DrawMaskedOverlay(0.2f, 0.0f, -1.9f, stigmaskTexture.textureName, stig1Texture.textureName);
  glPopMatrix();
  DrawClosingFade(kTunnelFadeStart);
}
