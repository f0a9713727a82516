// Slots 10 and 11: the blob isosurface in eye.tga; slot 11 adds the eye sphere
// glowing over it and switches light 1 off. No closing fade. The isosurface's
// running angles and time carry on from slot 10 into slot 11.
#include <GL/gl.h>

#include "effects/lights_fog.h"
#include "overlays/isosurface.h"
#include "overlays/textured_sphere.h"
#include "sequencer/scene_compositions.h"
#include "show_state/scene_textures.h"

namespace {
constexpr IsoSettings kBlobSurface = {.threshold = 30.0f, .sampleField = SampleBlobs};
}

void DrawBlobScene() {
  EnablePointLight();
  DrawIsosurface(kBlobSurface, eyeTexture.textureName);
}

void DrawBlobSphereScene() {
  DrawBlobScene();
  DrawTexturedSphere(eyeTexture.textureName);
  glDisable(GL_LIGHT1);
}
