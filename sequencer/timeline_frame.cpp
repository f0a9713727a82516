// One frame of the show; see timeline_frame.h.
#include "sequencer/timeline_frame.h"

#include <GL/gl.h>

#include "platform/music.h"
#include "sequencer/compositions.h"
#include "show_state/frame_clock.h"
#include "show_state/mesh_lists.h"
#include "show_state/scene_timeline.h"

bool DrawTimelineFrame(float delta) {
  platform::PlayMusicStream();
  // The scene time grows by twice delta in two float additions, and tickPhase is recomputed
  // between them from the current elapsedMs.
  AddSceneTime(sceneTimeline, delta, UpdateTickPhase);

  ClearSceneFrame();

  AdvanceSceneSlot();
  // Checked only after the advance, so the frame that reaches the end slot is cleared but never
  // drawn.
  if (ShowHasEnded(sceneTimeline)) {
    DeleteMeshLists();
    return false;
  }
  DrawSceneComposition(sceneTimeline.sceneSlot);
  return true;
}

void ClearSceneFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
}
