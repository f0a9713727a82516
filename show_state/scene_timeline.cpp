// Scene timeline data; see scene_timeline.h.
#include "show_state/scene_timeline.h"

SceneTimeline sceneTimeline;

const float sceneDurations[kSceneSlotCount] = {
    28.5f, 27.5f, 28.2f, 26.0f, 28.0f, 27.0f, 27.0f, 27.0f,
    27.0f, 27.0f, 27.5f, 26.0f, 27.0f, 27.0f, 32.0f, 0.001f,
};

bool AdvanceSceneSlot() {
  if (sceneTimeline.sceneSlot >= kSceneSlotCount - 1) return false;
  if (!(sceneTimeline.sceneTime > sceneDurations[sceneTimeline.sceneSlot])) return false;
  sceneTimeline.sceneSlot += 1;
  sceneTimeline.sceneTime = 0.0f;
  return true;
}
