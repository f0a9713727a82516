// The two slow angles; see slow_angles.h.
#include "show_state/slow_angles.h"

#include "show_state/scene_timeline.h"

float spinAngle = 0.0f;
float swayAngle = 0.0f;

void UpdateSlowAngles() {
  // The step is the scene time itself (read before this frame's advance), so
  // the angles turn ever faster within a scene.
  const float t = sceneTimeline.sceneTime;
  spinAngle = spinAngle + t / 180.0f;
  if (spinAngle >= 360.0f) spinAngle = spinAngle - 360.0f;
  swayAngle = swayAngle + t / 950.0f;
  if (swayAngle >= 3.1415927f) swayAngle = swayAngle - 6.2831855f;
}
