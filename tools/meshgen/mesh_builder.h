// Mesh building blocks for the mesh generator: an indexed triangle mesh whose
// corners address positions, normal slots and texture coordinates separately,
// a grid helper for swept surfaces with creases and seams, and the fit into a
// centred bounding box. Normals are computed last, from the final geometry:
// each normal slot gets the area-weighted average of the faces that use it,
// so sharing or splitting slots is what makes an edge smooth or hard.
#pragma once
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalised(Vec3 a) {
  const double l = Length(a);
  return l > 0 ? a * (1.0 / l) : Vec3{0, 0, 1};
}

struct Vec2 {
  double s = 0, t = 0;
};

struct BuiltFace {
  int vertex[3];
  int normal[3];
  int texCoord[3];
};

struct BuiltMesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // one per slot; filled by ComputeNormals
  int normalSlots = 0;
  std::vector<Vec2> texCoords;
  std::vector<BuiltFace> faces;

  int AddPosition(Vec3 p) {
    positions.push_back(p);
    return static_cast<int>(positions.size()) - 1;
  }
  int AddNormalSlot() { return normalSlots++; }
  int AddTexCoord(Vec2 t) {
    texCoords.push_back(t);
    return static_cast<int>(texCoords.size()) - 1;
  }
  void AddFace(std::array<int, 3> v, std::array<int, 3> n, std::array<int, 3> t) {
    faces.push_back({{v[0], v[1], v[2]}, {n[0], n[1], n[2]}, {t[0], t[1], t[2]}});
  }

  void ComputeNormals() {
    std::vector<Vec3> sum(normalSlots);
    for (const BuiltFace& f : faces) {
      const Vec3 a = positions[f.vertex[0]], b = positions[f.vertex[1]], c = positions[f.vertex[2]];
      const Vec3 weighted = Cross(b - a, c - a);  // length = twice the area
      for (int k = 0; k < 3; ++k) sum[f.normal[k]] = sum[f.normal[k]] + weighted;
    }
    normals.resize(normalSlots);
    for (int i = 0; i < normalSlots; ++i) normals[i] = Normalised(sum[i]);
  }

  // Centres the positions on the origin and scales each axis so that the box
  // becomes +-half[axis] exactly.
  void FitToBox(Vec3 half) {
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
      lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
      hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    }
    const Vec3 centre = (lo + hi) * 0.5;
    const Vec3 scale = {2 * half.x / (hi.x - lo.x), 2 * half.y / (hi.y - lo.y),
                        2 * half.z / (hi.z - lo.z)};
    for (Vec3& p : positions) {
      p = {(p.x - centre.x) * scale.x, (p.y - centre.y) * scale.y, (p.z - centre.z) * scale.z};
    }
    // The extremes land on the box exactly, whatever the rounding above did.
    for (Vec3& p : positions) {
      if (p.x - half.x > -1e-12) p.x = half.x;
      if (p.x + half.x < 1e-12) p.x = -half.x;
      if (p.y - half.y > -1e-12) p.y = half.y;
      if (p.y + half.y < 1e-12) p.y = -half.y;
      if (p.z - half.z > -1e-12) p.z = half.z;
      if (p.z + half.z < 1e-12) p.z = -half.z;
    }
  }
};

// A swept surface of rows x columns grid points. Row r, column c holds the
// point position(r, c). Columns wrap round when `wrap` is set (a closed band),
// rows never do. Hard edges: every row in creaseRows and every column in
// creaseColumns splits its normals between the cells on either side. Texture
// islands: the columns in seamColumns (and the first column of a wrapped band,
// when seams are given) split their texture coordinates the same way, and so
// do the rows in seamRows. texCoord(r, c, columnIsland, rowIsland) gives the
// coordinate of a grid point as seen from the cells of one island; c is the
// unwrapped column (a wrapped band's last cells see column `columns`, not 0).
// Without a texCoord function every corner uses texture coordinate 0.
struct GridSpec {
  int rows = 0;
  int columns = 0;  // grid points per row
  bool wrap = false;
  std::set<int> creaseRows, creaseColumns;
  std::vector<int> seamColumns;           // sorted; for a wrapped band must include 0 if non-empty
  std::vector<int> seamRows;              // sorted interior rows
  bool outwardIsCounterClockwise = true;  // flips the triangle winding when false
};

struct GridResult {
  std::vector<int> vertexIndex;  // rows * columns
  // Slots handed out, keyed by (row, wrapped column, side or island, side or island).
  std::map<std::tuple<int, int, int, int>, int> normalSlot;
  std::map<std::tuple<int, int, int, int>, int> texSlot;
};

// Adds the grid's points and faces to the mesh. Cells are split along the
// diagonal from (r, c) to (r + 1, c + 1).
GridResult AddGrid(BuiltMesh& mesh, const GridSpec& spec,
                   const std::function<Vec3(int, int)>& position,
                   const std::function<Vec2(int, int, int, int)>& texCoord);
