// Cube geometry shared by the marching-cubes polygoniser and its tests:
// corner offsets in cell units and the twelve edges with their directions.
// The corner-mask indexed edge and triangle tables are declared in isosurface.h.
#pragma once

// Corner c of a cell sits at its corner 0 plus these offsets times the cell size.
extern const float isoCornerOffsets[8][3];

// Edge e runs from isoEdgeCorners[e][0] to isoEdgeCorners[e][1], in the
// direction isoEdgeDirections[e].
extern const int isoEdgeCorners[12][2];
extern const float isoEdgeDirections[12][3];
