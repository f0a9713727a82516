// GL 1.1 primitives drawn with GLES; see draw_primitives.h.
//
// Quads: Mesa (llvmpipe) splits quad v0 v1 v2 v3 along the diagonal v0-v2,
// into (v0 v1 v2) and (v0 v2 v3), and a quad strip's quad 2k, 2k+1, 2k+3,
// 2k+2 along 2k-2k+3 (measured by drawing a quad with four colours and
// reading its centre). Under flat shading a quad takes the colour of its last
// vertex, a polygon that of its first, so the colour is copied to the
// triangles' vertices here rather than left to GLES's last-vertex rule.
#include "gl_subset/draw_primitives.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "gl_subset/fixed_function_shaders.h"
#include "gl_subset/gles_functions.h"
#include "gl_subset/matrix_math.h"

namespace gl_subset {
namespace {

GLuint vertexArray = 0;
GLuint vertexBuffer = 0;

struct Triangle {
  size_t a, b, c, provoking;
};

// The triangles of a polygon primitive, in the order GL 1.1 draws them.
std::vector<Triangle> Triangulate(GLenum mode, size_t count) {
  std::vector<Triangle> triangles;
  switch (mode) {
    case GL_TRIANGLES:
      for (size_t i = 0; i + 2 < count; i += 3) triangles.push_back({i, i + 1, i + 2, i + 2});
      break;
    case GL_TRIANGLE_STRIP:
      // Every other triangle is reversed so that all keep the strip's facing.
      for (size_t i = 0; i + 2 < count; ++i) {
        if (i % 2 == 0) {
          triangles.push_back({i, i + 1, i + 2, i + 2});
        } else {
          triangles.push_back({i + 1, i, i + 2, i + 2});
        }
      }
      break;
    case GL_TRIANGLE_FAN:
      for (size_t i = 1; i + 1 < count; ++i) triangles.push_back({0, i, i + 1, i + 1});
      break;
    case kQuads:
      for (size_t i = 0; i + 3 < count; i += 4) {
        triangles.push_back({i, i + 1, i + 2, i + 3});
        triangles.push_back({i, i + 2, i + 3, i + 3});
      }
      break;
    case kQuadStrip:
      for (size_t i = 0; i + 3 < count; i += 2) {
        triangles.push_back({i, i + 1, i + 3, i + 3});
        triangles.push_back({i, i + 3, i + 2, i + 3});
      }
      break;
    case kPolygon:
      for (size_t i = 1; i + 1 < count; ++i) triangles.push_back({0, i, i + 1, 0});
      break;
    default: break;
  }
  return triangles;
}

// Line segments as vertex index pairs.
std::vector<std::pair<size_t, size_t>> Segments(GLenum mode, size_t count) {
  std::vector<std::pair<size_t, size_t>> segments;
  if (mode == GL_LINES) {
    for (size_t i = 0; i + 1 < count; i += 2) segments.push_back({i, i + 1});
  } else if (mode == GL_LINE_STRIP || mode == GL_LINE_LOOP) {
    for (size_t i = 0; i + 1 < count; ++i) segments.push_back({i, i + 1});
    if (mode == GL_LINE_LOOP && count > 2) segments.push_back({count - 1, 0});
  }
  return segments;
}

// The outline of each polygon GL_LINE mode draws: the edges of the primitive
// as given, not of the triangles it is split into.
std::vector<std::pair<size_t, size_t>> PolygonEdges(GLenum mode, size_t count) {
  std::vector<std::pair<size_t, size_t>> edges;
  auto loop = [&edges](std::initializer_list<size_t> corners) {
    const std::vector<size_t> v(corners);
    for (size_t i = 0; i < v.size(); ++i) edges.push_back({v[i], v[(i + 1) % v.size()]});
  };
  switch (mode) {
    case kQuads:
      for (size_t i = 0; i + 3 < count; i += 4) loop({i, i + 1, i + 2, i + 3});
      break;
    case kQuadStrip:
      for (size_t i = 0; i + 3 < count; i += 2) loop({i, i + 1, i + 3, i + 2});
      break;
    case kPolygon:
      for (size_t i = 0; i < count; ++i) edges.push_back({i, (i + 1) % count});
      break;
    default:
      for (const Triangle& t : Triangulate(mode, count)) loop({t.a, t.b, t.c});
      break;
  }
  return edges;
}

// A wide line as a parallelogram, as GL 1.1 rasterises a non-antialiased
// wide line: the segment widened by the width across its minor axis in
// window coordinates. The widening is handed to the vertex shader as an
// offset in normalised device units, so lighting and fog see the real
// vertices.
void AppendWideSegment(const Vertex& a, const Vertex& b, const Matrix& modelviewProjection,
                       std::vector<Vertex>* out) {
  const ServerState& s = state.server;
  const Vec4 ca =
      Transform(modelviewProjection, {a.position[0], a.position[1], a.position[2], a.position[3]});
  const Vec4 cb =
      Transform(modelviewProjection, {b.position[0], b.position[1], b.position[2], b.position[3]});
  if (ca[3] <= 0 || cb[3] <= 0) return;  // behind the eye: not drawn
  const float dx = (cb[0] / cb[3] - ca[0] / ca[3]) * s.viewport[2];
  const float dy = (cb[1] / cb[3] - ca[1] / ca[3]) * s.viewport[3];
  float offsetX = 0, offsetY = 0;
  if (std::fabs(dx) >= std::fabs(dy)) {
    offsetY = s.lineWidth / static_cast<float>(s.viewport[3]);
  } else {
    offsetX = s.lineWidth / static_cast<float>(s.viewport[2]);
  }
  const float signs[6][2] = {{-1, 0}, {1, 0}, {1, 1}, {-1, 0}, {1, 1}, {-1, 1}};
  for (const auto& corner : signs) {
    Vertex v = corner[1] == 0 ? a : b;
    v.lineOffset[0] = corner[0] * offsetX;
    v.lineOffset[1] = corner[0] * offsetY;
    out->push_back(v);
  }
}

bool IsLineMode(GLenum mode) {
  return mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP;
}

void SetUniforms(const FixedFunctionProgram& p) {
  const ServerState& s = state.server;
  gles.uniformMatrix4fv(p.modelview, 1, GL_FALSE, state.modelview.back().data());
  gles.uniformMatrix4fv(p.projection, 1, GL_FALSE, state.projection.back().data());
  gles.uniformMatrix4fv(p.textureMatrix, 1, GL_FALSE, state.texture.back().data());
  gles.uniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, NormalMatrix(state.modelview.back()).data());
  if (s.enable.lighting) {
    float ambient[kMaxLights * 4], diffuse[kMaxLights * 4], specular[kMaxLights * 4],
        position[kMaxLights * 4], attenuation[kMaxLights * 4];
    for (int i = 0; i < kMaxLights; ++i) {
      const Light& light = s.lighting.lights[i];
      for (int k = 0; k < 4; ++k) {
        ambient[i * 4 + k] = light.ambient[k];
        diffuse[i * 4 + k] = light.diffuse[k];
        specular[i * 4 + k] = light.specular[k];
        position[i * 4 + k] = light.position[k];
        attenuation[i * 4 + k] = k < 3 ? light.attenuation[k] : 0;
      }
    }
    gles.uniform4fv(p.lightAmbient, kMaxLights, ambient);
    gles.uniform4fv(p.lightDiffuse, kMaxLights, diffuse);
    gles.uniform4fv(p.lightSpecular, kMaxLights, specular);
    gles.uniform4fv(p.lightPosition, kMaxLights, position);
    gles.uniform4fv(p.lightAttenuation, kMaxLights, attenuation);
    const Material* m = s.lighting.material;
    const float materialAmbient[8] = {m[0].ambient[0], m[0].ambient[1], m[0].ambient[2],
                                      m[0].ambient[3], m[1].ambient[0], m[1].ambient[1],
                                      m[1].ambient[2], m[1].ambient[3]};
    const float materialDiffuse[8] = {m[0].diffuse[0], m[0].diffuse[1], m[0].diffuse[2],
                                      m[0].diffuse[3], m[1].diffuse[0], m[1].diffuse[1],
                                      m[1].diffuse[2], m[1].diffuse[3]};
    const float materialSpecular[8] = {m[0].specular[0], m[0].specular[1], m[0].specular[2],
                                       m[0].specular[3], m[1].specular[0], m[1].specular[1],
                                       m[1].specular[2], m[1].specular[3]};
    const float materialEmission[8] = {m[0].emission[0], m[0].emission[1], m[0].emission[2],
                                       m[0].emission[3], m[1].emission[0], m[1].emission[1],
                                       m[1].emission[2], m[1].emission[3]};
    const float shininess[4] = {m[0].shininess, m[1].shininess, 0, 0};
    gles.uniform4fv(p.materialAmbient, 2, materialAmbient);
    gles.uniform4fv(p.materialDiffuse, 2, materialDiffuse);
    gles.uniform4fv(p.materialSpecular, 2, materialSpecular);
    gles.uniform4fv(p.materialEmission, 2, materialEmission);
    gles.uniform4fv(p.materialShininess, 1, shininess);
    gles.uniform4fv(p.modelAmbient, 1, s.lighting.modelAmbient.data());
  }
  if (s.enable.fog) {
    const float parameters[4] = {s.fog.start, s.fog.end, s.fog.density, 0};
    gles.uniform4fv(p.fogColour, 1, s.fog.colour.data());
    gles.uniform4fv(p.fogParameters, 1, parameters);
  }
}

void Submit(GLenum glesMode, const std::vector<Vertex>& vertices) {
  if (vertices.empty()) return;
  std::string error;
  const FixedFunctionProgram* program = ProgramFor(CurrentShaderKey(), &error);
  if (!program) {
    std::fprintf(stderr, "gl_subset: %s\n", error.c_str());
    return;
  }
  gles.useProgram(program->program);
  SetUniforms(*program);
  gles.bindVertexArray(vertexArray);
  gles.bindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  gles.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                  vertices.data(), GL_STREAM_DRAW);
  gles.drawArrays(glesMode, 0, static_cast<GLsizei>(vertices.size()));
}

void DrawLines(const std::vector<Vertex>& vertices,
               const std::vector<std::pair<size_t, size_t>>& segments) {
  std::vector<Vertex> out;
  if (state.server.lineWidth <= 1.0f) {
    // Lines one pixel wide GLES (and WebGL) draw themselves.
    for (const auto& [a, b] : segments) {
      out.push_back(vertices[a]);
      out.push_back(vertices[b]);
    }
    Submit(GL_LINES, out);
    return;
  }
  const Matrix modelviewProjection = Multiply(state.projection.back(), state.modelview.back());
  for (const auto& [a, b] : segments) {
    AppendWideSegment(vertices[a], vertices[b], modelviewProjection, &out);
  }
  Submit(GL_TRIANGLES, out);
}

}  // namespace

bool StartDrawing(std::string* error) {
  gles.genVertexArrays(1, &vertexArray);
  gles.genBuffers(1, &vertexBuffer);
  if (!vertexArray || !vertexBuffer) {
    if (error) *error = "cannot make a vertex buffer";
    return false;
  }
  gles.bindVertexArray(vertexArray);
  gles.bindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  auto attribute = [](GLuint slot, GLint size, size_t offset) {
    gles.enableVertexAttribArray(slot);
    gles.vertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                             reinterpret_cast<const void*>(offset));
  };
  attribute(kAttributePosition, 4, offsetof(Vertex, position));
  attribute(kAttributeColour, 4, offsetof(Vertex, colour));
  attribute(kAttributeNormal, 3, offsetof(Vertex, normal));
  attribute(kAttributeTexCoord, 4, offsetof(Vertex, texCoord));
  attribute(kAttributeLineOffset, 2, offsetof(Vertex, lineOffset));
  return true;
}

void StopDrawing() {
  DeletePrograms();
  if (vertexBuffer) gles.deleteBuffers(1, &vertexBuffer);
  if (vertexArray) gles.deleteVertexArrays(1, &vertexArray);
  vertexBuffer = vertexArray = 0;
}

void DrawPrimitive(GLenum mode, std::vector<Vertex> vertices) {
  if (vertices.empty()) return;
  if (mode == GL_POINTS) {
    Submit(GL_POINTS, vertices);
    return;
  }
  if (IsLineMode(mode)) {
    DrawLines(vertices, Segments(mode, vertices.size()));
    return;
  }
  const PolygonGroup& polygon = state.server.polygon;
  if (polygon.frontMode == kLine && polygon.backMode == kLine) {
    DrawLines(vertices, PolygonEdges(mode, vertices.size()));
    return;
  }
  const bool flat = state.server.lighting.shadeModel == kFlat;
  std::vector<Vertex> out;
  for (const Triangle& t : Triangulate(mode, vertices.size())) {
    for (size_t index : {t.a, t.b, t.c}) {
      out.push_back(vertices[index]);
      if (flat) {
        for (int k = 0; k < 4; ++k) out.back().colour[k] = vertices[t.provoking].colour[k];
      }
    }
  }
  Submit(GL_TRIANGLES, out);
}

}  // namespace gl_subset
