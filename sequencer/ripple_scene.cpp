// Slot 8: the rippling isosurface in BG.tga with the stone sphere glowing over
// it, then the closing fade. Draws the isosurface's ripple field at threshold
// 30; the sphere leaves blending off and the texture matrix at identity.
#include "effects/lights_fog.h"
#include "overlays/isosurface.h"
#include "overlays/textured_sphere.h"
#include "sequencer/closing_fade.h"
#include "sequencer/scene_compositions.h"
#include "show_state/scene_textures.h"

namespace {
constexpr IsoSettings kRippleSurface = {.threshold = 30.0f, .sampleField = SampleRipple};
}

void DrawRippleScene() {
  EnablePointLight();
  DrawIsosurface(kRippleSurface, bgTexture.textureName);
  DrawTexturedSphere(stoneTexture.textureName);
  DrawClosingFade(kSceneFadeStart);
}
