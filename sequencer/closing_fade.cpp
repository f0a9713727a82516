// The closing fade; see closing_fade.h.
#include "sequencer/closing_fade.h"

#include "overlays/image_overlays.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"

void DrawClosingFade(float threshold) {
  // At z = -0.5 the quad covers the whole view.
  if (sceneTimeline.sceneTime > threshold)
    DrawOverlayQuad(0.0f, 0.0f, -0.5f, hvitTexture.textureName);
}
