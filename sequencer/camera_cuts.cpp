// Camera cut tables and their application; see camera_cuts.h.
#include "sequencer/camera_cuts.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "show_state/scene_timeline.h"

namespace {

constexpr int kCameraViewCount = 7;

// The fixed views the cuts name by number.
const CameraView cameraViews[kCameraViewCount + 1] = {
    {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},  // unused: views count from 1
    {{0.0, 1.4, 2.0}, {0.0, 0.0, 0.0}},   {{2.4, 1.8, 1.7}, {0.0, 0.0, 0.0}},
    {{0.0, 0.4, 1.5}, {0.0, 0.0, 0.0}},   {{0.0, -0.8, 1.5}, {0.0, 0.0, 0.0}},
    {{0.2, 2.3, -0.1}, {0.0, 1.6, -0.7}}, {{0.0, -2.5, 2.0}, {0.0, 0.0, 0.0}},
    {{0.8, 0.1, 0.3}, {0.4, 0.0, 0.0}},
};

// The view whose window holds t, or 0 outside every window.
int CameraCutView(const CameraCut* cuts, int cutCount, float t) {
  for (int i = 0; i < cutCount; ++i) {
    if (t > cuts[i].opensAfter && t < cuts[i].opensAfter + 1.0f) return cuts[i].view;
  }
  return 0;
}

}  // namespace

const CameraCut cubeSceneCuts[kCubeSceneCutCount] = {
    {1, 1}, {3, 2}, {6, 3}, {19, 4}, {22, 5}, {25, 6},
};

const CameraCut cloudSceneCuts[kCloudSceneCutCount] = {
    {1, 1}, {3, 2}, {6, 3}, {9, 4}, {11, 5}, {13, 6}, {15, 7},
};

void ApplyCameraView(const CameraView& view) {
  gluLookAt(view.eye[0], view.eye[1], view.eye[2], view.centre[0], view.centre[1], view.centre[2],
            0.0, 1.0, 0.0);
}

bool ApplyCameraCut(const CameraCut* cuts, int cutCount) {
  const int view = CameraCutView(cuts, cutCount, sceneTimeline.sceneTime);
  if (view == 0) return false;
  ApplyCameraView(cameraViews[view]);
  return true;
}
