// Additive textured GLU sphere with a turning texture matrix.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

extern GLUquadric* sphereQuadric;  // created before the window exists, never deleted

void DrawTexturedSphere(GLuint texture);
