// The scene timeline's data: which slot is playing and the scene-local time.
// One scene-time unit is half a second of real time (the timeline adds twice
// the frame delta each frame). Only DrawTimelineFrame writes these; every
// effect that animates with the scene clock reads sceneTimeline.sceneTime.
// The slots themselves, their count and durations, are in show_slots.h.
#pragma once

#include "show_state/show_slots.h"

struct SceneTimeline {
  int sceneSlot = 0;       // 0 .. kEndOfShowSlot
  float sceneTime = 0.0f;  // scene-time units since the slot began
};

extern SceneTimeline sceneTimeline;

// Duration of each slot in scene-time units, from the slot table; the end
// slot's value is never compared.
extern const float sceneDurations[kSceneSlotCount];

// One frame's step of the scene clock: sceneTime += delta twice, as two float
// additions (the rounding of each is part of the timing). `between`, when
// given, runs after the first addition (the show updates tickPhase there).
void AddSceneTime(SceneTimeline& timeline, float delta, void (*between)() = nullptr);

// Moves to the next slot, with the scene time back at 0, once the current
// slot's time exceeds its duration (strictly: equality stays). At most one
// slot per call, however far the time has run past. Returns whether it moved.
bool AdvanceSceneSlot(SceneTimeline& timeline = sceneTimeline);

// Whether the timeline has reached the slot that ends the show.
inline bool ShowHasEnded(const SceneTimeline& timeline) {
  return timeline.sceneSlot >= kEndOfShowSlot;
}
