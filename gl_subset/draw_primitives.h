// Draws what glEnd or glDrawArrays hands over: GL 1.1 primitives become
// GLES triangles (quads split as Mesa splits them), wide lines become
// parallelograms, and the fixed-function state picks the shader.
#pragma once
#include <string>

#include "gl_subset/subset_state.h"

namespace gl_subset {

// Makes the vertex buffer and array; shaders come later, when first needed.
bool StartDrawing(std::string* error);
void StopDrawing();

void DrawPrimitive(GLenum mode, std::vector<Vertex> vertices);

}  // namespace gl_subset
