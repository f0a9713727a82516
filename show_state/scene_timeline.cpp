// Scene timeline data; see scene_timeline.h.
#include "show_state/scene_timeline.h"

SceneTimeline sceneTimeline;

// One duration per table row, then the end slot's, so the array has kSceneSlotCount entries and
// sceneSlot indexes it directly.
const float sceneDurations[kSceneSlotCount] = {TESSALINE_SHOW_SLOTS(TESSALINE_SLOT_DURATION)
                                                   kEndOfShowDuration};

void AddSceneTime(SceneTimeline& timeline, float delta, void (*between)()) {
  timeline.sceneTime = timeline.sceneTime + delta;
  if (between) between();
  timeline.sceneTime = timeline.sceneTime + delta;
}

bool AdvanceSceneSlot(SceneTimeline& timeline) {
  if (ShowHasEnded(timeline)) return false;
  // Written as a negated greater-than, so a time equal to the duration, or a NaN time, stays in
  // the slot.
  if (!(timeline.sceneTime > sceneDurations[timeline.sceneSlot])) return false;
  timeline.sceneSlot += 1;
  timeline.sceneTime = 0.0f;
  return true;
}
