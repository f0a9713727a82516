// The five embedded meshes as compiled into the program: element counts, index
// widths, material groups and records, indices in range, bounding boxes, unit
// normals, the shapes' topology, and mesh 4's grid rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "overlays/embedded_meshes.h"

namespace {

// One row per embedded mesh: groups holds (material index, face count) pairs in group order, and
// halfBox the half extent on each axis.
struct ExpectedMesh {
  const EmbeddedMesh* mesh;
  int faces, vertices, normals, texCoords;
  bool byteIndices;
  std::vector<std::pair<int, int>> groups;
  std::array<float, 3> halfBox;
  int pieces;         // connected pieces (by shared positions)
  bool closed;        // every edge shared by exactly two faces
  int eulerPerPiece;  // V - E + F of each piece; 2 = sphere-like, 0 = torus-like
};

// Built once on first call and shared by every test; the rows are meshes 1 to 5, and mesh 1 has
// -99 as eulerPerPiece so its per-piece Euler check is skipped.
const std::vector<ExpectedMesh>& Expected() {
  // clang-format off
  static const std::vector<ExpectedMesh> table = {
      {&embeddedMesh1, 5131, 2686, 3126, 2932, false, {{0, 792}, {1, 4339}}, {0.379f, 0.279f, 0.5f}, 3, false, -99},
      {&embeddedMesh2, 2184, 1116, 208, 1, false, {{0, 2184}}, {0.5f, 0.095f, 0.062f}, 12, true, 2},
      {&embeddedMesh3, 16384, 8320, 8320, 1, false, {{0, 16384}}, {0.5f, 0.469f, 0.462f}, 8, false, 0},
      {&embeddedMesh4, 72, 49, 1, 49, true, {{0, 72}}, {0.103448f, 0.5f, 0.0f}, 1, false, 1},
      {&embeddedMesh5, 2880, 1440, 1440, 1, false, {{0, 2880}}, {0.497f, 0.5f, 0.468f}, 1, true, 0},
  };
  // clang-format on
  return table;
}

// Each face holds nine indices: positions at k 0 to 2, normals at 3 to 5, texture coordinates at 6
// to 8; byteIndices selects unsigned 8-bit or signed 16-bit storage.
int Index(const EmbeddedMesh& mesh, int face, int k) {
  if (mesh.byteIndices) return static_cast<const uint8_t*>(mesh.faces)[face * 9 + k];
  return static_cast<const int16_t*>(mesh.faces)[face * 9 + k];
}

// Union-find lookup with path halving: each step points i at its grandparent before moving there,
// flattening the tree for later calls.
int FindRoot(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

// The group face counts must add up to faceCount, as in mesh 1 where 792 + 4339 = 5131.
TEST(EmbeddedMeshes, CountsGroupsAndIndicesMatchTheirTables) {
  int number = 0;
  for (const ExpectedMesh& e : Expected()) {
    SCOPED_TRACE(testing::Message() << "mesh " << ++number);
    const EmbeddedMesh& m = *e.mesh;
    EXPECT_EQ(m.faceCount, e.faces);
    EXPECT_EQ(m.vertexCount, e.vertices);
    EXPECT_EQ(m.normalCount, e.normals);
    EXPECT_EQ(m.texCoordCount, e.texCoords);
    EXPECT_EQ(m.byteIndices, e.byteIndices);
    ASSERT_EQ(m.groupCount, static_cast<int>(e.groups.size()));
    int total = 0;
    for (int g = 0; g < m.groupCount; ++g) {
      EXPECT_EQ(m.groups[g].materialIndex, e.groups[g].first);
      EXPECT_EQ(m.groups[g].faceCount, e.groups[g].second);
      EXPECT_GE(m.groups[g].materialIndex, 0);
      EXPECT_LT(m.groups[g].materialIndex, m.materialCount);
      total += m.groups[g].faceCount;
    }
    EXPECT_EQ(total, m.faceCount);

    // Once one index is out of range, inRange stays false and the outer loop stops after that
    // face.
    bool inRange = true;
    for (int f = 0; f < m.faceCount && inRange; ++f) {
      for (int c = 0; c < 3; ++c) {
        inRange = inRange && Index(m, f, c) >= 0 && Index(m, f, c) < m.vertexCount;
        inRange = inRange && Index(m, f, 3 + c) >= 0 && Index(m, f, 3 + c) < m.normalCount;
        inRange = inRange && Index(m, f, 6 + c) >= 0 && Index(m, f, 6 + c) < m.texCoordCount;
      }
    }
    EXPECT_TRUE(inRange);

    // Every position and normal is used by some face.
    std::vector<bool> usedVertex(m.vertexCount), usedNormal(m.normalCount);
    for (int f = 0; f < m.faceCount; ++f) {
      for (int c = 0; c < 3; ++c) {
        usedVertex[Index(m, f, c)] = true;
        usedNormal[Index(m, f, 3 + c)] = true;
      }
    }
    EXPECT_EQ(std::count(usedVertex.begin(), usedVertex.end(), false), 0);
    EXPECT_EQ(std::count(usedNormal.begin(), usedNormal.end(), false), 0);

    // A mesh with a single texture coordinate (meshes 2, 3 and 5) must have it at (0, 0).
    if (m.texCoordCount == 1) {
      EXPECT_EQ(m.texCoords[0], 0.0f);
      EXPECT_EQ(m.texCoords[1], 0.0f);
    }
  }
}

// lo and hi start at vertex 0's coordinate, then take every vertex's; each mesh has one axis with
// half extent 0.5, and mesh 4 is flat in z.
TEST(EmbeddedMeshes, BoxesAreCentredWithTheLongestSideFromMinusHalfToHalf) {
  int number = 0;
  for (const ExpectedMesh& e : Expected()) {
    SCOPED_TRACE(testing::Message() << "mesh " << ++number);
    const EmbeddedMesh& m = *e.mesh;
    for (int axis = 0; axis < 3; ++axis) {
      float lo = m.vertices[axis], hi = m.vertices[axis];
      for (int v = 0; v < m.vertexCount; ++v) {
        lo = std::min(lo, m.vertices[3 * v + axis]);
        hi = std::max(hi, m.vertices[3 * v + axis]);
      }
      EXPECT_NEAR(lo, -e.halfBox[axis], 1e-6f) << "axis " << axis;
      EXPECT_NEAR(hi, e.halfBox[axis], 1e-6f) << "axis " << axis;
    }
  }
}

// Every normal must have length 1 to within 1e-5.
TEST(EmbeddedMeshes, NormalsAreUnitAndFaceTheWayTheTriangleWinds) {
  int number = 0;
  for (const ExpectedMesh& e : Expected()) {
    SCOPED_TRACE(testing::Message() << "mesh " << ++number);
    const EmbeddedMesh& m = *e.mesh;
    for (int n = 0; n < m.normalCount; ++n) {
      const float* v = m.normals + 3 * n;
      ASSERT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1.0f, 1e-5f)
          << "normal " << n;
    }
    // Shading normals agree with the winding: almost every corner's normal
    // lies on the front side of its triangle.
    int disagreeing = 0;
    // Only the first corner's normal is tested against the face's winding, given by the cross
    // product of the edges a to b and a to c.
    for (int f = 0; f < m.faceCount; ++f) {
      const float* a = m.vertices + 3 * Index(m, f, 0);
      const float* b = m.vertices + 3 * Index(m, f, 1);
      const float* c = m.vertices + 3 * Index(m, f, 2);
      const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
      const float w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
      const float cross[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                              u[0] * w[1] - u[1] * w[0]};
      const float* n = m.normals + 3 * Index(m, f, 3);
      if (cross[0] * n[0] + cross[1] * n[1] + cross[2] * n[2] < 0) ++disagreeing;
    }
    // The allowance is faceCount / 100 + 1: for mesh 4's 72 faces that is 1, so none may disagree;
    // for mesh 3's 16384 faces up to 163 may.
    EXPECT_LT(disagreeing, m.faceCount / 100 + 1);
  }
}

// Each triangle edge joins its two positions into one piece and is counted under its sorted index
// pair, so a shared edge is one key whatever its direction; pieces are the distinct roots.
TEST(EmbeddedMeshes, ShapesHaveTheirPiecesClosureAndHoles) {
  int number = 0;
  for (const ExpectedMesh& e : Expected()) {
    SCOPED_TRACE(testing::Message() << "mesh " << ++number);
    const EmbeddedMesh& m = *e.mesh;
    std::vector<int> parent(m.vertexCount);
    std::iota(parent.begin(), parent.end(), 0);
    std::map<std::pair<int, int>, int> edgeUses;
    for (int f = 0; f < m.faceCount; ++f) {
      for (int c = 0; c < 3; ++c) {
        const int a = Index(m, f, c), b = Index(m, f, (c + 1) % 3);
        parent[FindRoot(parent, a)] = FindRoot(parent, b);
        ++edgeUses[{std::min(a, b), std::max(a, b)}];
      }
    }
    std::map<int, std::array<int, 3>> perPiece;  // root -> V, E, F
    // Positions are counted per root over all vertices, which the earlier test shows are all used
    // by faces.
    for (int v = 0; v < m.vertexCount; ++v) ++perPiece[FindRoot(parent, v)][0];
    for (const auto& [edge, uses] : edgeUses) ++perPiece[FindRoot(parent, edge.first)][1];
    // A face is counted under its first corner's root, which is the root of all three corners.
    for (int f = 0; f < m.faceCount; ++f) ++perPiece[FindRoot(parent, Index(m, f, 0))][2];
    EXPECT_EQ(static_cast<int>(perPiece.size()), e.pieces);

    int boundaryEdges = 0, overusedEdges = 0;
    for (const auto& [edge, uses] : edgeUses) {
      boundaryEdges += uses == 1;
      overusedEdges += uses > 2;
    }
    // No edge may border more than two faces; an open mesh must have at least one edge used by a
    // single face.
    EXPECT_EQ(overusedEdges, 0);
    if (e.closed) {
      EXPECT_EQ(boundaryEdges, 0);
    } else {
      EXPECT_GT(boundaryEdges, 0);
    }
    // V - E + F is checked for every piece separately: a closed tetrahedron gives 4 - 6 + 4 = 2.
    if (e.eulerPerPiece != -99) {
      for (const auto& [root, counts] : perPiece) {
        EXPECT_EQ(counts[0] - counts[1] + counts[2], e.eulerPerPiece);
      }
    }
  }
}

// Mesh 3 stores its eight tubes one after another, 65 rings of 16 = 1040 positions each, so index
// / 1040 names the tube; two open ends of 16 edges give 32 boundary edges.
TEST(EmbeddedMeshes, TubesAreSixtyFiveRingsOfSixteenOpenAtBothEnds) {
  // Each open tube piece: 1040 positions and two boundary loops of 16 edges.
  const EmbeddedMesh& m = embeddedMesh3;
  std::map<std::pair<int, int>, int> edgeUses;
  for (int f = 0; f < m.faceCount; ++f) {
    for (int c = 0; c < 3; ++c) {
      const int a = Index(m, f, c), b = Index(m, f, (c + 1) % 3);
      ++edgeUses[{std::min(a, b), std::max(a, b)}];
    }
  }
  std::vector<int> boundaryPerTube(8);
  for (const auto& [edge, uses] : edgeUses) {
    if (uses == 1) {
      // An assertion failure ends the test, since the per-tube counts would be meaningless.
      ASSERT_EQ(edge.first / 1040, edge.second / 1040) << "an edge joins two tubes";
      ++boundaryPerTube[edge.first / 1040];
    }
  }
  for (int t = 0; t < 8; ++t) EXPECT_EQ(boundaryPerTube[t], 32) << "tube " << t;
}

// Besides these values, every listed material has zero emission, alpha 1 and unused -1.
TEST(EmbeddedMeshes, MaterialRecords) {
  struct Record {
    const EmbeddedMesh* mesh;
    int index;
    std::array<float, 3> ambient, diffuse, specular;
    float shininess;
  };
  const Record records[] = {
      {&embeddedMesh1,
       0,
       {0.0980392f, 0.0980392f, 0.0980392f},
       {0.698039f, 0.698039f, 0.698039f},
       {0.269412f, 0.269412f, 0.269412f},
       5.65685f},
      {&embeddedMesh1,
       1,
       {0.545098f, 0.47451f, 0.431373f},
       {0.992157f, 0.862745f, 0.784314f},
       {0.148824f, 0.138235f, 0.131765f},
       8.0f},
      {&embeddedMesh2,
       0,
       {0.117647f, 0.117647f, 0.117647f},
       {0.752941f, 0.752941f, 0.752941f},
       {0.752941f, 0.752941f, 0.752941f},
       8.0f},
      {&embeddedMesh3, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 4.0f},
      {&embeddedMesh4,
       0,
       {0.588235f, 0.588235f, 0.588235f},
       {0.588235f, 0.588235f, 0.588235f},
       {0, 0, 0},
       4.0f},
      {&embeddedMesh5,
       0,
       {0.117647f, 0.117647f, 0.117647f},
       {0.752941f, 0.752941f, 0.752941f},
       {0.752941f, 0.752941f, 0.752941f},
       8.0f},
  };
  EXPECT_EQ(embeddedMesh1.materialCount, 2);
  for (const Record& r : records) {
    SCOPED_TRACE(testing::Message()
                 << "material " << r.index << " of mesh with " << r.mesh->faceCount << " faces");
    const MeshMaterial& m = r.mesh->materials[r.index];
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(m.ambient[c], r.ambient[c]);
      EXPECT_EQ(m.diffuse[c], r.diffuse[c]);
      EXPECT_EQ(m.specular[c], r.specular[c]);
      EXPECT_EQ(m.emission[c], 0.0f);
    }
    EXPECT_EQ(m.alpha, 1.0f);
    EXPECT_EQ(m.shininess, r.shininess);
    EXPECT_EQ(m.unused, -1);
  }
}

// Seven by seven grid points make 49 positions and 36 cells of two triangles, the 72 faces.
TEST(EmbeddedMeshes, StripIsASixBySixGridSplitLowToHighCounterClockwise) {
  const EmbeddedMesh& m = embeddedMesh4;
  const float half = 0.103448f;
  // Each position is a grid point (i, j); all 49 occur once.
  std::vector<std::pair<int, int>> cell(m.vertexCount);
  std::set<std::pair<int, int>> seen;
  for (int v = 0; v < m.vertexCount; ++v) {
    const float x = m.vertices[3 * v], y = m.vertices[3 * v + 1], z = m.vertices[3 * v + 2];
    EXPECT_EQ(z, 0.0f);
    // x from -half to half maps to i from 0 to 6 and y from -0.5 to 0.5 to j from 0 to 6: x = half
    // gives i = 6, y = -0.5 gives j = 0.
    const float fi = (x + half) / (2 * half) * 6, fj = (y + 0.5f) * 6;
    const int i = static_cast<int>(std::lround(fi)), j = static_cast<int>(std::lround(fj));
    EXPECT_NEAR(fi, i, 1e-4f);
    EXPECT_NEAR(fj, j, 1e-4f);
    cell[v] = {i, j};
    seen.insert({i, j});
  }
  EXPECT_EQ(seen.size(), 49u);

  // Mesh 4 has one normal, +z, and every face corner refers to it.
  EXPECT_EQ(m.normals[0], 0.0f);
  EXPECT_EQ(m.normals[1], 0.0f);
  EXPECT_EQ(m.normals[2], 1.0f);

  std::map<std::pair<int, int>, int> trianglesPerCell;
  for (int f = 0; f < m.faceCount; ++f) {
    int minI = 99, minJ = 99, maxI = -1, maxJ = -1;
    for (int c = 0; c < 3; ++c) {
      const int v = Index(m, f, c);
      EXPECT_EQ(Index(m, f, 3 + c), 0);
      // The texture spans the rectangle once: (s, t) follows from (x, y).
      const int t = Index(m, f, 6 + c);
      // 0.206896 is twice half, so s runs from 0 to 1 across x, and t = y + 0.5 from 0 to 1 across
      // y.
      EXPECT_NEAR(m.texCoords[2 * t], (m.vertices[3 * v] + half) / 0.206896f, 1e-5f);
      EXPECT_NEAR(m.texCoords[2 * t + 1], m.vertices[3 * v + 1] + 0.5f, 1e-5f);
      minI = std::min(minI, cell[v].first);
      maxI = std::max(maxI, cell[v].first);
      minJ = std::min(minJ, cell[v].second);
      maxJ = std::max(maxJ, cell[v].second);
    }
    // Each triangle spans exactly one cell in both directions, so its lowest corner names the
    // cell.
    EXPECT_EQ(maxI - minI, 1);
    EXPECT_EQ(maxJ - minJ, 1);
    ++trianglesPerCell[{minI, minJ}];
    // Both triangles hold the cell's low and high corners: the split diagonal.
    std::set<std::pair<int, int>> corners;
    for (int c = 0; c < 3; ++c) corners.insert(cell[Index(m, f, c)]);
    EXPECT_TRUE(corners.count({minI, minJ}) && corners.count({maxI, maxJ})) << "face " << f;
    // Counter-clockwise seen from +z.
    const float* a = m.vertices + 3 * Index(m, f, 0);
    const float* b = m.vertices + 3 * Index(m, f, 1);
    const float* c = m.vertices + 3 * Index(m, f, 2);
    // The z part of the 2D cross product is positive only for a counter-clockwise turn seen from
    // +z.
    EXPECT_GT((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]), 0.0f) << "face " << f;
  }
  // Every one of the 36 cells must hold exactly two triangles.
  EXPECT_EQ(trianglesPerCell.size(), 36u);
  for (const auto& [key, count] : trianglesPerCell) EXPECT_EQ(count, 2);
}

TEST(EmbeddedMeshes, TubesEndInHorizontalRingsAndWindOutwards) {
  // The chrome object relies on this: its tubes' open ends lie flat at the
  // very bottom and top, and every triangle faces away from its tube's axis,
  // so with the object turning about the vertical only outer walls can show.
  const EmbeddedMesh& m = embeddedMesh3;
  // Positions of one tube: 65 rings of 16.
  const int perTube = 65 * 16;
  auto ringCentre = [&](int ringStart, int axis) {
    float sum = 0;
    for (int c = 0; c < 16; ++c) sum += m.vertices[3 * (ringStart + c) + axis];
    return sum / 16;
  };
  for (int t = 0; t < 8; ++t) {
    for (int c = 0; c < 16; ++c) {
      // Ring 0 of each tube sits at z = -0.462 and ring 64 at +0.462, the mesh's z half extent,
      // compared exactly.
      EXPECT_EQ(m.vertices[3 * (t * perTube + c) + 2], -0.462f) << "tube " << t;
      EXPECT_EQ(m.vertices[3 * (t * perTube + 64 * 16 + c) + 2], 0.462f) << "tube " << t;
    }
  }
  int inward = 0;
  for (int f = 0; f < m.faceCount; ++f) {
    for (int c = 0; c < 3; ++c) {
      const int v = Index(m, f, c);
      // Rings are 16 consecutive positions, so v - v % 16 is the first position of v's ring.
      const int ringStart = v - v % 16;
      const float* n = m.normals + 3 * Index(m, f, 3 + c);
      float outward = 0;
      for (int axis = 0; axis < 3; ++axis) {
        // The corner's normal is dotted with the offset from its ring's centre; a result of zero
        // counts as inward.
        outward += (m.vertices[3 * v + axis] - ringCentre(ringStart, axis)) * n[axis];
      }
      inward += outward <= 0;
    }
  }
  EXPECT_EQ(inward, 0);
}
