// Sphere-mapped cube whose faces telescope in and out with swayAngle.
#pragma once
#include "resources/tga_texture.h"

extern TgaTexture cubeTexture;  // its own copy of marmor.tga

void LoadCubeTexture();
void DrawTelescopeCube();
void DrawRingStripXY(int ring, float offset);
void DrawRingStripYZ(int ring, float offset);
void DrawRingStripXZ(int ring, float offset);
void DrawCentreQuadXY(float offset);
void DrawCentreQuadYZ(float offset);
void DrawCentreQuadXZ(float offset);
