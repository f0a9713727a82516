// Sphere-mapped cube whose faces telescope in and out with swayAngle.
#pragma once
#include "resources/tga_texture.h"

extern TgaTexture cubeTexture;  // its own copy of marmor.tga

void LoadCubeTexture();

// How far rings 0..3 and the centre square are pushed in from their face's
// plane for a given swayAngle: 0, u, 2u, 3u, 4u with u = sin(swayAngle) + 1,
// each rounded to single precision as the cube draws them.
void TelescopeSteps(float swayAngle, float steps[5]);
void DrawTelescopeCube();
