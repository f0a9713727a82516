// Camera cuts of the telescoping-cube scene (slot 7) and the cloud scene
// (slot 9): for one unit of scene time a fixed view is put on the identity
// modelview. A window (n, n + 1) is open at both ends, so at t = n and
// t = n + 1 exactly no cut applies.
#pragma once

struct CameraView {
  double eye[3];
  double centre[3];  // up is always (0, 1, 0)
};

struct CameraCut {
  float opensAfter;  // the cut applies for opensAfter < t < opensAfter + 1
  int view;          // 1..7, one of the seven fixed views
};

constexpr int kCubeSceneCutCount = 6;
extern const CameraCut cubeSceneCuts[kCubeSceneCutCount];
constexpr int kCloudSceneCutCount = 7;
extern const CameraCut cloudSceneCuts[kCloudSceneCutCount];

// gluLookAt of the view onto the current matrix.
void ApplyCameraView(const CameraView& view);

// Applies the cut whose window holds sceneTime, if any; true if one applied.
bool ApplyCameraCut(const CameraCut* cuts, int cutCount);
