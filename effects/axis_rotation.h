// glRotatef that treats a zero axis as no rotation. Some effects turn about an
// axis that scales with the scene clock (glRotatef(t, t, t, t)); at t = 0 the
// axis is the zero vector, which must leave the matrix as it is rather than
// be normalised into something undefined.
#pragma once
#include <GL/gl.h>

inline void RotateAboutAxis(float angle, float x, float y, float z) {
  if (x == 0.0f && y == 0.0f && z == 0.0f) return;
  glRotatef(angle, x, y, z);
}
