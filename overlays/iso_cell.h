// Pieces of one marching-cubes cell that the per-cell polygoniser (MarchCube)
// and the whole-grid pass (MarchGrid) share, so both compute every vertex with
// the same arithmetic.
#pragma once
#include "overlays/isosurface.h"

// Where the iso value lies between corner values a and b, as a fraction from
// a; 0.5 when the two are equal.
float EdgeOffset(float a, float b, float target);

IsoVector NormaliseVector(IsoVector v);

// The normalised central-difference gradient of `field` at (x, y, z), pointing
// towards falling values.
IsoVector FieldNormal(float (*field)(float, float, float), float x, float y, float z);

// The point on edge `edge` of the cell whose corner 0 is (x, y, z) and whose
// size is `scale`, at fraction t from the edge's first corner.
IsoVector IsoEdgePoint(float x, float y, float z, float scale, int edge, float t);

// Issues the triangles of row `mask` of the triangle table: normal, then vertex,
// for each edge listed. Must be called inside glBegin(GL_TRIANGLES).
void EmitIsoTriangles(int mask, const IsoVector points[12], const IsoVector normals[12]);
