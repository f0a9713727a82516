// Textured tunnel that wobbles with tickPhase; clears the frame, leaves fog on.
#pragma once
#include <GL/gl.h>

void DrawWobbleTunnel(GLuint texture);
