// 5 x 5 x 5 additive cubes textured with BG.tga, tumbling.
#pragma once

void DrawCubeLattice();

// The block's turn in degrees about x, y and z: each call adds 1 and then
// draws at the new angle; never reset by the show.
float LatticeAngle();
// Puts the block at a turn of its own choosing: the next call draws at degrees + 1.
void SetLatticeAngle(float degrees);
