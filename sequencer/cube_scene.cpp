// Slot 7: the telescoping cube, seen through a camera cut while one of the
// scene's cut windows is open; the point light is placed after the cut, so it
// moves with the camera. Ends in the closing fade. Leaves light 1 and lighting on.
#include "effects/lights_fog.h"
#include "effects/telescope_cube.h"
#include "sequencer/camera_cuts.h"
#include "sequencer/closing_fade.h"
#include "sequencer/scene_compositions.h"

void DrawCubeScene() {
  ApplyCameraCut(cubeSceneCuts, kCubeSceneCutCount);
  EnablePointLight();
  DrawTelescopeCube();
  DrawClosingFade(kSceneFadeStart);
}
