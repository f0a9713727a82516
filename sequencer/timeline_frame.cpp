// One frame of the show; see timeline_frame.h.
#include "sequencer/timeline_frame.h"

#include <GL/gl.h>

#include "show_state/frame_clock.h"
#include "show_state/mesh_lists.h"
#include "platform/music.h"
#include "platform/process_end.h"
#include "sequencer/compositions.h"
#include "show_state/scene_timeline.h"

void DrawTimelineFrame(float delta) {
  platform::PlayMusicStream();

  // Two separate float additions: the rounding of each is part of the timing.
  sceneTimeline.sceneTime = sceneTimeline.sceneTime + delta;
  UpdateTickPhase();
  sceneTimeline.sceneTime = sceneTimeline.sceneTime + delta;

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();

  AdvanceSceneSlot();

  if (sceneTimeline.sceneSlot >= kSceneSlotCount - 1) {
    DeleteMeshLists();
    platform::EndProcess(0);
  }
  DrawSceneComposition(sceneTimeline.sceneSlot);
}
