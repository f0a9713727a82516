// Textured column of 128 rings whose radii, offsets and texture shift follow
// travelling sine waves of sceneTime. The caller pushes and pops the matrix.
#pragma once
#include <GL/gl.h>

constexpr int kColumnRings = 129;
extern float columnOffset[kColumnRings];
extern float columnRadius[kColumnRings];
extern float columnShift[kColumnRings];

void DrawWavyColumn(float x, float y, float z, GLuint texture);
