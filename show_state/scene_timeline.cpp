// Scene timeline data; see scene_timeline.h.
#include "show_state/scene_timeline.h"

SceneTimeline sceneTimeline;

const float sceneDurations[kSceneSlotCount] = {
    28.5f, 27.5f, 28.2f, 26.0f, 28.0f, 27.0f, 27.0f, 27.0f,
    27.0f, 27.0f, 27.5f, 26.0f, 27.0f, 27.0f, 32.0f, 0.001f,
};

void AddSceneTime(SceneTimeline& timeline, float delta, void (*between)()) {
  timeline.sceneTime = timeline.sceneTime + delta;
  if (between) between();
  timeline.sceneTime = timeline.sceneTime + delta;
}

bool AdvanceSceneSlot(SceneTimeline& timeline) {
  if (ShowHasEnded(timeline)) return false;
  if (!(timeline.sceneTime > sceneDurations[timeline.sceneSlot])) return false;
  timeline.sceneSlot += 1;
  timeline.sceneTime = 0.0f;
  return true;
}
