// Cube geometry and the corner-mask tables of the marching-cubes polygoniser:
// corner offsets in cell units, the twelve edges with their directions, and
// per corner mask the crossed edges and the triangles over them.
#pragma once
#include <cstdint>

// Corner c of a cell sits at its corner 0 plus these offsets times the cell size.
extern const float isoCornerOffsets[8][3];

// Edge e runs from isoEdgeCorners[e][0] to isoEdgeCorners[e][1], in the
// direction isoEdgeDirections[e].
extern const int isoEdgeCorners[12][2];
extern const float isoEdgeDirections[12][3];

// Per corner mask (bit c set: corner c at or below the iso value): the edges
// whose corners fall on different sides, and up to five triangles over those
// edges, -1 after the last.
extern const int32_t isoEdgeTable[256];
extern const int32_t isoTriangleTable[256][16];
