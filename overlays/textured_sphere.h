// Additive textured GLU sphere with a turning texture matrix.
#pragma once
#include <GL/gl.h>

void DrawTexturedSphere(GLuint texture);
