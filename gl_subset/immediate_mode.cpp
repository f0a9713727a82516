// glBegin/glEnd, the current vertex attributes, and client vertex arrays.
// Vertices between glBegin and glEnd are gathered with the current colour,
// normal and texture coordinate, and drawn at glEnd as one batch.
#include "gl_subset/draw_primitives.h"
#include "gl_subset/gl_entry_points.h"

using namespace gl_subset;

namespace {

void AddVertex(float x, float y, float z) {
  if (!state.insideBeginEnd) return;  // GL leaves a stray vertex undefined; drop it
  const CurrentGroup& c = state.server.current;
  Vertex v{{x, y, z, 1},
           {c.colour[0], c.colour[1], c.colour[2], c.colour[3]},
           {c.normal[0], c.normal[1], c.normal[2]},
           {c.texCoord[0], c.texCoord[1], c.texCoord[2], c.texCoord[3]},
           {0, 0}};
  state.primitiveVertices.push_back(v);
}

bool IsPrimitive(GLenum mode) { return mode <= kPolygon; }

float ArrayComponent(const ClientArray& array, GLint index, int component) {
  const size_t stride =
      array.stride ? static_cast<size_t>(array.stride) : sizeof(float) * array.size;
  const auto* bytes = static_cast<const unsigned char*>(array.pointer) + stride * index;
  return reinterpret_cast<const float*>(bytes)[component];
}

}  // namespace

extern "C" {

void glBegin(GLenum mode) {
  GL_SUBSET_RECORD(glBegin(mode));
  if (state.insideBeginEnd) {
    SetError(GL_INVALID_OPERATION);
    return;
  }
  if (!IsPrimitive(mode)) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  state.insideBeginEnd = true;
  state.primitive = mode;
  state.primitiveVertices.clear();
}

void glEnd() {
  GL_SUBSET_RECORD(glEnd());
  if (!state.insideBeginEnd) {
    SetError(GL_INVALID_OPERATION);
    return;
  }
  state.insideBeginEnd = false;
  DrawPrimitive(state.primitive, std::move(state.primitiveVertices));
  state.primitiveVertices.clear();
}

void glVertex2f(GLfloat x, GLfloat y) {
  GL_SUBSET_RECORD(glVertex2f(x, y));
  AddVertex(x, y, 0);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  GL_SUBSET_RECORD(glVertex3f(x, y, z));
  AddVertex(x, y, z);
}

void glVertex3fv(const GLfloat* v) { glVertex3f(v[0], v[1], v[2]); }

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  GL_SUBSET_RECORD(glColor4f(r, g, b, a));
  state.server.current.colour = {r, g, b, a};
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b) { glColor4f(r, g, b, 1); }

void glColor3ub(GLubyte r, GLubyte g, GLubyte b) {
  glColor4f(r / 255.0f, g / 255.0f, b / 255.0f, 1);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
  GL_SUBSET_RECORD(glNormal3f(x, y, z));
  float* n = state.server.current.normal;
  n[0] = x;
  n[1] = y;
  n[2] = z;
}

void glTexCoord2f(GLfloat s, GLfloat t) {
  GL_SUBSET_RECORD(glTexCoord2f(s, t));
  state.server.current.texCoord = {s, t, 0, 1};
}

void glTexCoord2fv(const GLfloat* v) { glTexCoord2f(v[0], v[1]); }

void glEnableClientState(GLenum array) {
  ClientState& c = state.client;
  switch (array) {
    case kVertexArray: c.vertex.enabled = true; break;
    case kNormalArray: c.normal.enabled = true; break;
    case kColorArray: c.colour.enabled = true; break;
    case kTextureCoordArray: c.texCoord.enabled = true; break;
    default: SetError(GL_INVALID_ENUM);
  }
}

void glDisableClientState(GLenum array) {
  ClientState& c = state.client;
  switch (array) {
    case kVertexArray: c.vertex.enabled = false; break;
    case kNormalArray: c.normal.enabled = false; break;
    case kColorArray: c.colour.enabled = false; break;
    case kTextureCoordArray: c.texCoord.enabled = false; break;
    default: SetError(GL_INVALID_ENUM);
  }
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  // Only float arrays: the show hands over nothing else.
  if (size < 2 || size > 4 || stride < 0) {
    SetError(GL_INVALID_VALUE);
    return;
  }
  if (type != GL_FLOAT) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  state.client.vertex = {state.client.vertex.enabled, size, type, stride, pointer};
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  if (!IsPrimitive(mode)) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  if (count < 0) {
    SetError(GL_INVALID_VALUE);
    return;
  }
  const ClientArray& positions = state.client.vertex;
  if (!positions.enabled || count == 0) return;
  // The arrays are read now; a list keeps the vertices, not the pointers.
  std::vector<Vertex> vertices;
  vertices.reserve(count);
  const CurrentGroup& c = state.server.current;
  for (GLint i = first; i < first + count; ++i) {
    Vertex v{{ArrayComponent(positions, i, 0), ArrayComponent(positions, i, 1), 0, 1},
             {c.colour[0], c.colour[1], c.colour[2], c.colour[3]},
             {c.normal[0], c.normal[1], c.normal[2]},
             {c.texCoord[0], c.texCoord[1], c.texCoord[2], c.texCoord[3]},
             {0, 0}};
    if (positions.size > 2) v.position[2] = ArrayComponent(positions, i, 2);
    if (positions.size > 3) v.position[3] = ArrayComponent(positions, i, 3);
    vertices.push_back(v);
  }
  if (state.compilingList) {
    const bool runNow = RecordInList([mode, vertices] { DrawPrimitive(mode, vertices); });
    if (!runNow) return;
  }
  DrawPrimitive(mode, std::move(vertices));
}

}  // extern "C"
