// What GL makes of an effect's vertices, read back through feedback mode: the
// window position of every vertex of every polygon, in the order GL drew them,
// with its texture coordinate after the texture matrix. The tests compare
// these with positions and coordinates they work out themselves, through the
// small matrix helpers below (GL's own formulas, written out here), or compare
// two drawings' raw feedback values.
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace gltest {

struct Vertex {
  std::array<double, 3> window;   // x, y in pixels, z in 0..1
  std::array<double, 4> texture;  // s, t, r, q after the texture matrix
};
using Polygon = std::vector<Vertex>;

// Everything a drawing sends down the pipeline, as GL's feedback values
// (window positions, colours and texture coordinates after the matrices):
// two call sequences whose feedback matches issued the same geometry.
// Nothing reaches the frame.
inline std::vector<float> Feedback(const std::function<void()>& draw,
                                   size_t capacity = size_t{1} << 20,
                                   GLenum type = GL_3D_COLOR_TEXTURE) {
  std::vector<float> buffer(capacity);
  glFeedbackBuffer(static_cast<GLsizei>(capacity), type, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  // An overflow leaves nothing to compare, and two empty drawings would match.
  if (used < 0) ADD_FAILURE() << "feedback buffer too small";
  buffer.resize(used > 0 ? used : 0);
  return buffer;
}

// Runs `draw` in feedback mode; nothing reaches the frame. Quads and strips
// come back as the triangles GL split them into.
inline std::vector<Polygon> CapturePolygons(const std::function<void()>& draw,
                                            size_t capacity = size_t{1} << 23) {
  const std::vector<float> buffer = Feedback(draw, capacity, GL_4D_COLOR_TEXTURE);
  const auto used = static_cast<GLint>(buffer.size());
  std::vector<Polygon> polygons;
  constexpr int kVertexFloats = 4 + 4 + 4;  // position, colour, texture
  const auto vertexAt = [&](GLint at) {
    const GLfloat* v = &buffer[static_cast<size_t>(at)];
    return Vertex{{v[0], v[1], v[2]}, {v[8], v[9], v[10], v[11]}};
  };
  for (GLint at = 0; at < used;) {
    const auto token = static_cast<GLint>(buffer[static_cast<size_t>(at++)]);
    if (token == GL_POLYGON_TOKEN) {
      const auto count = static_cast<GLint>(buffer[static_cast<size_t>(at++)]);
      Polygon polygon;
      for (GLint i = 0; i < count; ++i, at += kVertexFloats) polygon.push_back(vertexAt(at));
      polygons.push_back(polygon);
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      at += 2 * kVertexFloats;
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      at += 1;
    } else {  // point, bitmap and pixel tokens carry one vertex
      at += kVertexFloats;
    }
  }
  return polygons;
}

// Column-major 4 x 4 matrices, as GL stores them, in double precision.
using Matrix = std::array<double, 16>;

inline Matrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

inline Matrix operator*(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) r[col * 4 + row] += a[k * 4 + row] * b[col * 4 + k];
  return r;
}

inline Matrix Translation(double x, double y, double z) {
  Matrix m = Identity();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

inline Matrix Scaling(double x, double y, double z) {
  Matrix m = Identity();
  m[0] = x;
  m[5] = y;
  m[10] = z;
  return m;
}

// glRotate: `degrees` about the axis (x, y, z), which is normalised.
inline Matrix Rotation(double degrees, double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  x /= length;
  y /= length;
  z /= length;
  const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a), k = 1.0 - c;
  return {x * x * k + c,
          y * x * k + z * s,
          x * z * k - y * s,
          0,
          x * y * k - z * s,
          y * y * k + c,
          y * z * k + x * s,
          0,
          x * z * k + y * s,
          y * z * k - x * s,
          z * z * k + c,
          0,
          0,
          0,
          0,
          1};
}

// glOrtho(left, right, bottom, top, near, far).
inline Matrix Orthographic(double l, double r, double b, double t, double n, double f) {
  Matrix m = Identity();
  m[0] = 2 / (r - l);
  m[5] = 2 / (t - b);
  m[10] = -2 / (f - n);
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
  return m;
}

inline std::array<double, 4> Apply(const Matrix& m, std::array<double, 4> v) {
  std::array<double, 4> r{};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k) r[row] += m[k * 4 + row] * v[k];
  return r;
}

// Where a point lands in an 800 x 600 viewport with depth range 0..1, given
// the product of projection and modelview.
inline std::array<double, 3> ToWindow(const Matrix& projectionModelview, double x, double y,
                                      double z) {
  const auto c = Apply(projectionModelview, {x, y, z, 1});
  return {(c[0] / c[3] + 1) * 400, (c[1] / c[3] + 1) * 300, (c[2] / c[3] + 1) / 2};
}

// Twice the signed area of a triangle in window x, y (positive: counter-clockwise).
inline double SignedArea(const std::array<double, 3>& a, const std::array<double, 3>& b,
                         const std::array<double, 3>& c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
}

inline bool Near(const std::array<double, 3>& a, const std::array<double, 3>& b,
                 double pixels = 0.05, double depth = 1e-5) {
  return std::fabs(a[0] - b[0]) <= pixels && std::fabs(a[1] - b[1]) <= pixels &&
         std::fabs(a[2] - b[2]) <= depth;
}

// One expected corner: where it must land and the s, t it must carry there.
struct Corner {
  std::array<double, 3> window;
  double s, t;
};

// Takes the polygons GL made of one quad (the quad itself or two triangles)
// from polygons[*next] on and says what is wrong with them, or "" when every
// vertex is one of the four corners with its own texture coordinate, every
// corner is drawn, and every triangle turns the way the corners in their
// order turn (corners given out of order make a bow tie, whose two halves turn
// opposite ways). Triangles seen edge-on are not judged on their turn.
inline std::string CheckQuad(const std::vector<Polygon>& polygons, size_t* next,
                             const std::array<Corner, 4>& corners, double texTolerance = 1e-4) {
  if (*next >= polygons.size()) return "missing";
  std::vector<Polygon> parts{polygons[(*next)++]};
  if (parts[0].size() == 3) {
    if (*next >= polygons.size()) return "second triangle missing";
    parts.push_back(polygons[(*next)++]);
  }
  const double quadArea = SignedArea(corners[0].window, corners[1].window, corners[2].window) +
                          SignedArea(corners[0].window, corners[2].window, corners[3].window);
  bool drawn[4] = {};
  for (const Polygon& part : parts) {
    for (const Vertex& v : part) {
      int found = -1;
      for (int c = 0; c < 4; ++c) {
        if (Near(v.window, corners[c].window)) found = c;
      }
      if (found < 0) {
        return "a vertex at (" + std::to_string(v.window[0]) + ", " + std::to_string(v.window[1]) +
               ") is no corner";
      }
      drawn[found] = true;
      if (std::fabs(v.texture[0] - corners[found].s) > texTolerance ||
          std::fabs(v.texture[1] - corners[found].t) > texTolerance) {
        return "corner " + std::to_string(found + 1) + " carries (" + std::to_string(v.texture[0]) +
               ", " + std::to_string(v.texture[1]) + "), expected (" +
               std::to_string(corners[found].s) + ", " + std::to_string(corners[found].t) + ")";
      }
    }
    if (part.size() >= 3) {
      const double area = SignedArea(part[0].window, part[1].window, part[2].window);
      if (std::fabs(area) > 1.0 && std::fabs(quadArea) > 1.0 && (area > 0) != (quadArea > 0)) {
        return "a triangle turns against the corner order";
      }
    }
  }
  for (int c = 0; c < 4; ++c) {
    if (!drawn[c]) return "corner " + std::to_string(c + 1) + " not drawn";
  }
  return "";
}

// Says what is wrong with one triangle GL drew, or "": its vertices must be
// a, b and c, and it must turn as a, b, c do on screen (unless edge-on).
inline std::string CheckTriangle(const Polygon& triangle, const std::array<double, 3>& a,
                                 const std::array<double, 3>& b, const std::array<double, 3>& c) {
  if (triangle.size() != 3) return std::to_string(triangle.size()) + " vertices, not 3";
  const std::array<double, 3>* expected[3] = {&a, &b, &c};
  bool drawn[3] = {};
  for (const Vertex& v : triangle) {
    bool found = false;
    for (int i = 0; i < 3; ++i) {
      if (!drawn[i] && Near(v.window, *expected[i])) {
        drawn[i] = found = true;
        break;
      }
    }
    if (!found) {
      return "a vertex at (" + std::to_string(v.window[0]) + ", " + std::to_string(v.window[1]) +
             ", " + std::to_string(v.window[2]) + ") is not one of its corners";
    }
  }
  const double want = SignedArea(a, b, c);
  const double got = SignedArea(triangle[0].window, triangle[1].window, triangle[2].window);
  if (std::fabs(want) > 1.0 && (want > 0) != (got > 0)) return "it turns the wrong way";
  return "";
}

}  // namespace gltest
