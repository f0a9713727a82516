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

// glEnd's primitive: polygons wait in a batch with the pairs that follow
// until the state changes (FlushPrimitives); lines and points are drawn now.
void QueuePrimitive(GLenum mode, std::vector<Vertex> vertices);
// Draws the waiting batch. Every call that changes what a draw depends on
// (or reads pixels) calls it first, through GL_SUBSET_STATE_CHANGE.
void FlushPrimitives();
bool PrimitivesPending();
// A primitive drawn in a batch of its own (glDrawArrays).
void DrawPrimitive(GLenum mode, std::vector<Vertex> vertices);

}  // namespace gl_subset
