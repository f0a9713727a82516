// The two slow angles, advanced once per frame from the scene time.
// Read by the telescoping cube.
#pragma once

extern float spinAngle;  // degrees, in [0, 360)
extern float swayAngle;  // radians, in [-pi, pi)

void UpdateSlowAngles();
