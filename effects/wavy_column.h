// Textured column of 128 rings whose radii, offsets and texture shift follow
// travelling sine waves of sceneTime. The caller pushes and pops the matrix.
#pragma once
#include <GL/gl.h>

void DrawWavyColumn(float x, float y, float z, GLuint texture);

// Ring i of the column as the next call draws it: the tables are recomputed
// after drawing, so they follow the previous call's time. Rings 127 and 128
// are never recomputed and stay 0.
constexpr int kColumnRings = 129;
struct ColumnRing {
  float offset;  // the ring centre's x
  float radius;  // before the column's 0.7 scale
  float shift;   // added to the texture s of the ring's corners
};
ColumnRing ColumnRingAt(int ring);

// Every ring back to 0, as at start-up: the next call draws nothing.
void ResetWavyColumn();
