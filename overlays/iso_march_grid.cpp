// MarchGrid: polygonises the whole isosurface grid, cell by cell in i, j, k
// order, inside the caller's glBegin(GL_TRIANGLES).
//
// With the standard polygoniser it does not call MarchCube per cell: it samples
// every distinct grid point once and computes every distinct edge vertex and
// normal once, then issues exactly the vertices and normals MarchCube would,
// in the same order. "Distinct" is decided on the float values the per-cell
// arithmetic produces: a cell's far corner i * step + step is not always the
// float (i + 1) * step, so both are kept where they differ. An edge vertex is
// shared only between cells that compute it with the same arithmetic (same edge
// direction, same float coordinates), so the picture is bit for bit the
// per-cell one, from under a quarter of the corner samples and half of the
// normal samples.
//
// Keeps between frames only its scratch buffers (sized once per grid size).
#include "overlays/iso_march_grid.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "overlays/iso_cell.h"
#include "overlays/iso_tables.h"

namespace {

struct EdgeVertex {
  uint32_t frame;  // frame stamp of the pass that filled it
  IsoVector point;
  IsoVector normal;
};

struct GridScratch {
  int gridSize = -1;
  float step = 0.0f;
  std::vector<float> coordinates;  // distinct float coordinates along an axis
  std::vector<int> lowIndex;       // cell i: index of i * step
  std::vector<int> highIndex;      // cell i: index of i * step + step
  std::vector<float> samples;      // field at every (x, y, z) of distinct coordinates
  std::vector<EdgeVertex> edges;   // [axis][direction][cell along axis][u][v]
  uint32_t frame = 0;
};

GridScratch scratch;

int CoordinateIndex(float value) {
  for (std::size_t n = 0; n < scratch.coordinates.size(); ++n) {
    if (scratch.coordinates[n] == value) return static_cast<int>(n);
  }
  scratch.coordinates.push_back(value);
  return static_cast<int>(scratch.coordinates.size() - 1);
}

// The same corner and cell coordinates MarchCube computes from i * step.
void PrepareScratch(int gridSize, float step) {
  if (scratch.gridSize == gridSize && scratch.step == step) return;
  scratch.gridSize = gridSize;
  scratch.step = step;
  scratch.coordinates.clear();
  scratch.lowIndex.assign(gridSize, 0);
  scratch.highIndex.assign(gridSize, 0);
  for (int i = 0; i < gridSize; ++i) {
    const float low = i * step;
    scratch.lowIndex[i] = CoordinateIndex(low + 0.0f * step);
    scratch.highIndex[i] = CoordinateIndex(low + 1.0f * step);
  }
  const std::size_t count = scratch.coordinates.size();
  scratch.samples.assign(count * count * count, 0.0f);
  scratch.edges.assign(3 * 2 * static_cast<std::size_t>(gridSize) * count * count, EdgeVertex{});
  scratch.frame = 0;
}

// Axis an edge runs along, and the two other axes in increasing order.
constexpr int kEdgeAxis[12] = {0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 2, 2};
constexpr int kOtherAxes[3][2] = {{1, 2}, {0, 2}, {0, 1}};

void MarchSharedGrid(const IsoSettings& settings, float step) {
  const int gridSize = settings.gridSize;
  PrepareScratch(gridSize, step);
  if (++scratch.frame == 0) {  // stamp wrapped: forget every stamp
    for (EdgeVertex& vertex : scratch.edges) vertex.frame = 0;
    scratch.frame = 1;
  }
  const std::size_t count = scratch.coordinates.size();
  float (*field)(float, float, float) = settings.sampleField;
  const float* coordinate = scratch.coordinates.data();
  for (std::size_t a = 0; a < count; ++a) {
    for (std::size_t b = 0; b < count; ++b) {
      for (std::size_t c = 0; c < count; ++c) {
        scratch.samples[(a * count + b) * count + c] =
            field(coordinate[a], coordinate[b], coordinate[c]);
      }
    }
  }

  const float threshold = settings.threshold;
  for (int i = 0; i < gridSize; ++i) {
    for (int j = 0; j < gridSize; ++j) {
      for (int k = 0; k < gridSize; ++k) {
        const int cell[3] = {i, j, k};
        // Distinct-coordinate index of every corner along each axis.
        int cornerIndex[8][3];
        float value[8];
        int mask = 0;
        for (int c = 0; c < 8; ++c) {
          for (int axis = 0; axis < 3; ++axis) {
            cornerIndex[c][axis] = isoCornerOffsets[c][axis] != 0.0f ? scratch.highIndex[cell[axis]]
                                                                     : scratch.lowIndex[cell[axis]];
          }
          value[c] = scratch.samples[(cornerIndex[c][0] * count + cornerIndex[c][1]) * count +
                                     cornerIndex[c][2]];
          if (value[c] <= threshold) mask |= 1 << c;
        }
        const int edges = isoEdgeTable[mask];
        if (edges == 0) continue;

        const float x = i * step;
        const float y = j * step;
        const float z = k * step;
        IsoVector points[12];
        IsoVector normals[12];
        for (int e = 0; e < 12; ++e) {
          if (!(edges & (1 << e))) continue;
          const int axis = kEdgeAxis[e];
          const int from = isoEdgeCorners[e][0];
          const int direction = isoEdgeDirections[e][axis] > 0.0f ? 0 : 1;
          const std::size_t slot =
              (((static_cast<std::size_t>(axis) * 2 + direction) * gridSize + cell[axis]) * count +
               cornerIndex[from][kOtherAxes[axis][0]]) *
                  count +
              cornerIndex[from][kOtherAxes[axis][1]];
          EdgeVertex& vertex = scratch.edges[slot];
          if (vertex.frame != scratch.frame) {
            const float t = EdgeOffset(value[from], value[isoEdgeCorners[e][1]], threshold);
            vertex.point = IsoEdgePoint(x, y, z, step, e, t);
            vertex.normal = FieldNormal(field, vertex.point.x, vertex.point.y, vertex.point.z);
            vertex.frame = scratch.frame;
          }
          points[e] = vertex.point;
          normals[e] = vertex.normal;
        }
        EmitIsoTriangles(mask, points, normals);
      }
    }
  }
}

}  // namespace

// 1 / gridSize in double, rounded once to float; cell i starts at i times it.
float IsoCellSize(int gridSize) { return static_cast<float>(1.0 / gridSize); }

void MarchGrid(const IsoSettings& settings) {
  const int gridSize = settings.gridSize;
  const float step = IsoCellSize(gridSize);
  if (settings.marchCube == MarchCube && gridSize > 0) {
    MarchSharedGrid(settings, step);
    return;
  }
  // Any other polygoniser is called cell by cell.
  for (int i = 0; i < gridSize; ++i) {
    for (int j = 0; j < gridSize; ++j) {
      for (int k = 0; k < gridSize; ++k) {
        settings.marchCube(settings, i * step, j * step, k * step, step);
      }
    }
  }
}
