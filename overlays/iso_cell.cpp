// The pieces of one marching-cubes cell; see iso_cell.h.
#include "overlays/iso_cell.h"

#include <cmath>

#include "overlays/iso_tables.h"

// Works in double: corner values 40 and 56 with iso value 48 give (48 - 40) / 16 = 0.5.
float EdgeOffset(float a, float b, float target) {
  const double delta = static_cast<double>(b) - a;
  if (delta == 0.0) return 0.5f;
  return static_cast<float>((static_cast<double>(target) - a) / delta);
}

IsoVector NormaliseVector(IsoVector v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero gradient, as on a flat stretch of the field, comes back unchanged as the zero vector
  // instead of dividing by zero.
  if (length == 0.0f) return v;
  const float scale = 1.0f / length;
  return {scale * v.x, scale * v.y, scale * v.z};
}

IsoVector FieldNormal(float (*field)(float, float, float), float x, float y, float z) {
  constexpr double kDelta = 0.01;
  // Each offset is taken in double and rounded back to float, so both polygonisers sample exactly
  // the same six points for a given vertex.
  const auto lower = [](float c) { return static_cast<float>(c - kDelta); };
  const auto upper = [](float c) { return static_cast<float>(c + kDelta); };
  IsoVector n;
  n.x = field(lower(x), y, z) - field(upper(x), y, z);
  n.y = field(x, lower(y), z) - field(x, upper(y), z);
  n.z = field(x, y, lower(z)) - field(x, y, upper(z));
  return NormaliseVector(n);
}

IsoVector IsoEdgePoint(float x, float y, float z, float scale, int edge, float t) {
  const float* from = isoCornerOffsets[isoEdgeCorners[edge][0]];
  const float* direction = isoEdgeDirections[edge];
  // Offsets and direction are in cell units, scaled by `scale` before adding to corner 0.
  return {x + (from[0] + t * direction[0]) * scale, y + (from[1] + t * direction[1]) * scale,
          z + (from[2] + t * direction[2]) * scale};
}

void EmitIsoTriangles(int mask, const IsoVector points[12], const IsoVector normals[12]) {
  const int32_t* row = isoTriangleTable[mask];
  // Stops at the first -1 or after five triangles, so only edges the row names need filled
  // entries.
  for (int n = 0; n < 5 && row[3 * n] >= 0; ++n) {
    for (int k = 0; k < 3; ++k) {
      const int edge = row[3 * n + k];
      glNormal3f(normals[edge].x, normals[edge].y, normals[edge].z);
      glVertex3f(points[edge].x, points[edge].y, points[edge].z);
    }
  }
}
