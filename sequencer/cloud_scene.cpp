// Slot 9: the turning cloud of tetrahedra seen from the base view, through a
// camera cut while a cut window is open (the cut's view multiplied before the
// base view), with the pyrtex pictures over it, then the closing fade. Leaves
// light 1 off, light 0 and lighting on, blending off.
#include <GL/gl.h>

#include "effects/lights_fog.h"
#include "overlays/clouds.h"
#include "overlays/image_overlays.h"
#include "sequencer/camera_cuts.h"
#include "sequencer/closing_fade.h"
#include "sequencer/scene_compositions.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"

namespace {

constexpr CameraView kCloudBaseView = {{0.0, 0.0, 2.0}, {0.0, 0.0, 0.0}};
constexpr float kCloudDistance = -25.0f;
constexpr float kOverlayDepth = -2.0f;
// Between these times the second picture is added under the first; from the
// later one on the third replaces the first.
constexpr float kSecondPictureAfter = 10.0f;
constexpr float kThirdPictureAfter = 20.0f;

}  // namespace

void DrawCloudScene() {
  const float t = sceneTimeline.sceneTime;

  ApplyCameraCut(cloudSceneCuts, kCloudSceneCutCount);
  ApplyCameraView(kCloudBaseView);

  EnablePointLight();
  DrawClouds(kCloudDistance);
  glDisable(GL_LIGHT1);
  EnableWhiteLight();

  if (t > kSecondPictureAfter && t < kThirdPictureAfter)
    DrawAdditiveOverlay(0.0f, 0.0f, kOverlayDepth, pyrtex2Texture.textureName);
  if (t > kThirdPictureAfter)
    DrawAdditiveOverlay(0.0f, 0.0f, kOverlayDepth, pyrtex3Texture.textureName);
  else
    DrawAdditiveOverlay(0.0f, 0.0f, kOverlayDepth, pyrtexTexture.textureName);

  DrawClosingFade(kSceneFadeStart);
}
