// 5 x 5 x 5 additive cubes textured with BG.tga, tumbling.
#pragma once

extern float latticeAngle;  // degrees, +1 per call, never reset

void DrawCubeLattice();
