// MD2 encoder. All fields little-endian. Frame records are 40 bytes of scale,
// translate and name followed by 4 bytes per vertex. The normal index refers
// to a table of 162 directions spread evenly over the sphere (an icosahedron
// with each edge cut in four), the size such files use.
#include "tools/imagegen/md2_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Little-endian, low byte first: 0x12345678 goes out as 78 56 34 12.
void Put32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutI32(Bytes& out, int32_t v) { Put32(out, uint32_t(v)); }
void PutI16(Bytes& out, int16_t v) {
  out.push_back(uint8_t(uint16_t(v) & 255));
  out.push_back(uint8_t(uint16_t(v) >> 8));
}
// memcpy takes the float's bit pattern as an integer, so the file holds the float's own four
// bytes, low byte first.
void PutF32(Bytes& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  Put32(out, v);
}
// Writes exactly width bytes: at most width - 1 characters, then zeros, so the field always ends
// in a zero byte; a 20-character name in a 16-byte field keeps its first 15.
void PutName(Bytes& out, const std::string& name, size_t width) {
  for (size_t i = 0; i < width; ++i)
    out.push_back(i < name.size() && i + 1 < width ? uint8_t(name[i]) : 0);
}

std::vector<Vec3> NormalTable() {
  // g is the golden ratio; the twelve points (0, ±1, ±g) and their cyclic permutations are an
  // icosahedron's corners.
  const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
  const Vec3 ico[12] = {{-1, g, 0},  {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
                        {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
  const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  std::vector<Vec3> table;
  // Each face gets a barycentric grid with i + j + k = 4, which is 15 points per face; points on
  // shared edges and corners come from several faces and are kept once.
  constexpr int kCuts = 4;
  for (const auto& f : faces)
    for (int i = 0; i <= kCuts; ++i)
      for (int j = 0; i + j <= kCuts; ++j) {
        const int k = kCuts - i - j;
        const Vec3 p = Normalised(
            (ico[f[0]] * float(i) + ico[f[1]] * float(j) + ico[f[2]] * float(k)) * (1.0f / kCuts));
        // A duplicate is a point whose dot product with a stored unit vector exceeds 0.9999; the
        // table's index order follows the face and grid loop order, which the encoded normal
        // indices rely on.
        const bool known =
            std::any_of(table.begin(), table.end(), [&](Vec3 q) { return Dot(p, q) > 0.9999f; });
        if (!known) table.push_back(p);
      }
  return table;
}

std::vector<Vec3> VertexNormals(const FigureMesh& mesh, const std::vector<Vec3>& positions) {
  std::vector<Vec3> normals(positions.size());
  for (const FigureTriangle& t : mesh.triangles) {
    const Vec3 a = positions[t.vertex[0]], b = positions[t.vertex[1]], c = positions[t.vertex[2]];
    // The cross product's length is twice the triangle's area, so larger triangles pull the sum
    // harder; its direction follows the triangle's vertex order.
    const Vec3 n = Cross(b - a, c - a);  // area weighted
    for (int v : t.vertex) normals[v] = normals[v] + n;
  }
  // A vertex in no triangle keeps a zero sum and stays zero after Normalised.
  for (Vec3& n : normals) n = Normalised(n);
  return normals;
}

}  // namespace

Bytes EncodeMd2(const FigureMesh& mesh, const std::vector<Md2Frame>& frames,
                const std::string& skinName) {
  const std::vector<Vec3> directions = NormalTable();
  const int32_t vertexCount = int32_t(mesh.vertices.size());
  const int32_t texCount = int32_t(mesh.texCoords.size());
  const int32_t triCount = int32_t(mesh.triangles.size());
  const int32_t frameSize = 40 + 4 * vertexCount;
  // Each triangle takes a count word plus three (s, t, index) triples, ten 32-bit words in all, so
  // 100 triangles give 1001 words with the closing zero.
  const int32_t glCommandCount =
      triCount * (1 + 3 * 3) + 1;  // one 3-vertex strip per triangle, then 0
  // The 4-byte magic plus 16 int32 fields make 68 bytes; the sections then follow back to back:
  // skin name, texture coordinates at 4 bytes each, triangles at 12 bytes each, frames, GL
  // commands.
  const int32_t skinOffset = 68;
  const int32_t texOffset = skinOffset + 64;
  const int32_t triOffset = texOffset + 4 * texCount;
  const int32_t frameOffset = triOffset + 12 * triCount;
  const int32_t glOffset = frameOffset + frameSize * int32_t(frames.size());
  const int32_t endOffset = glOffset + 4 * glCommandCount;

  Bytes out;
  out.reserve(size_t(endOffset));
  for (char c : {'I', 'D', 'P', '2'}) out.push_back(uint8_t(c));
  const int32_t header[] = {
      8,           mesh.skinWidth, mesh.skinHeight, frameSize,      1,
      vertexCount, texCount,       triCount,        glCommandCount, int32_t(frames.size()),
      skinOffset,  texOffset,      triOffset,       frameOffset,    glOffset,
      endOffset};
  for (int32_t v : header) PutI32(out, v);
  PutName(out, skinName, 64);
  for (const auto& st : mesh.texCoords) {
    PutI16(out, st[0]);
    PutI16(out, st[1]);
  }
  for (const FigureTriangle& t : mesh.triangles) {
    for (int v : t.vertex) PutI16(out, int16_t(v));
    for (int s : t.texCoord) PutI16(out, int16_t(s));
  }
  for (const Md2Frame& frame : frames) {
    // The frame's own bounding box sets the packing, mapping lo..hi on each axis onto 0..255.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const Vec3& p : frame.positions) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // The 1e-6 floor keeps a flat axis from dividing by zero; a span of -10 to 41 gives scale 0.2,
    // and x = 0 packs to (0 + 10) / 0.2 = 50.
    const Vec3 scale{std::max((hi.x - lo.x) / 255.0f, 1e-6f),
                     std::max((hi.y - lo.y) / 255.0f, 1e-6f),
                     std::max((hi.z - lo.z) / 255.0f, 1e-6f)};
    PutF32(out, scale.x);
    PutF32(out, scale.y);
    PutF32(out, scale.z);
    PutF32(out, lo.x);
    PutF32(out, lo.y);
    PutF32(out, lo.z);
    PutName(out, frame.name, 16);
    const std::vector<Vec3> normals = VertexNormals(mesh, frame.positions);
    for (size_t i = 0; i < frame.positions.size(); ++i) {
      const Vec3& p = frame.positions[i];
      out.push_back(uint8_t(std::clamp(std::lround((p.x - lo.x) / scale.x), 0L, 255L)));
      out.push_back(uint8_t(std::clamp(std::lround((p.y - lo.y) / scale.y), 0L, 255L)));
      out.push_back(uint8_t(std::clamp(std::lround((p.z - lo.z) / scale.z), 0L, 255L)));
      // The stored normal is the table direction with the largest dot product; ties keep the lower
      // index, and a zero normal gets index 0.
      size_t best = 0;
      for (size_t d = 1; d < directions.size(); ++d)
        if (Dot(normals[i], directions[d]) > Dot(normals[i], directions[best])) best = d;
      out.push_back(uint8_t(best));
    }
  }
  for (const FigureTriangle& t : mesh.triangles) {
    // A positive count of 3 starts a three-vertex strip; s and t are skin pixels divided by the
    // skin size, so pixel 64 on a 256-wide skin gives 0.25.
    PutI32(out, 3);
    for (int c = 0; c < 3; ++c) {
      const auto& st = mesh.texCoords[t.texCoord[c]];
      PutF32(out, float(st[0]) / float(mesh.skinWidth));
      PutF32(out, float(st[1]) / float(mesh.skinHeight));
      PutI32(out, t.vertex[c]);
    }
  }
  PutI32(out, 0);
  return out;
}
