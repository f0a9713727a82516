// The whole-grid pass of the isosurface; see iso_march_grid.cpp.
#pragma once
#include "overlays/isosurface.h"

// The side of one cell of a grid of gridSize cells spanning the unit cube.
float IsoCellSize(int gridSize);

// Polygonises every cell of the grid, in i, j, k order, inside the caller's
// glBegin(GL_TRIANGLES).
void MarchGrid(const IsoSettings& settings);
