// Isosurface tables, fields and vector helpers (no GL needed).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "overlays/iso_cell.h"
#include "overlays/iso_march_grid.h"
#include "overlays/iso_tables.h"
#include "overlays/isosurface.h"

namespace {

int CountTriangles(int mask) {
  int n = 0;
  while (n < 5 && isoTriangleTable[mask][3 * n] >= 0) ++n;
  return n;
}

}  // namespace

// What a scene starts from: the settings it does not choose itself.
TEST(IsoSettings, StartsWithBlobsAtTwentyCellsAndStepOneTwentieth) {
  const IsoSettings settings;
  EXPECT_EQ(settings.gridSize, 20);
  EXPECT_EQ(settings.threshold, 48.0f);
  EXPECT_EQ(settings.spinEnabled, 1);
  EXPECT_EQ(settings.moveEnabled, 1);
  EXPECT_EQ(settings.sampleField, &SampleBlobs);
  EXPECT_EQ(settings.marchCube, &MarchCube);
  EXPECT_EQ(IsoCellSize(settings.gridSize), 0.05f);
}

TEST(IsoTables, EdgeTableListsExactlyTheEdgesWhoseCornersDiffer) {
  for (int mask = 0; mask < 256; ++mask) {
    int expected = 0;
    for (int e = 0; e < 12; ++e) {
      const bool first = mask & (1 << isoEdgeCorners[e][0]);
      const bool second = mask & (1 << isoEdgeCorners[e][1]);
      if (first != second) expected |= 1 << e;
    }
    EXPECT_EQ(isoEdgeTable[mask], expected) << "mask " << mask;
  }
  EXPECT_EQ(isoEdgeTable[1], 0x109);
  EXPECT_EQ(isoEdgeTable[255], 0);
}

TEST(IsoTables, EdgeDirectionsRunFromFirstToSecondCorner) {
  for (int e = 0; e < 12; ++e) {
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(isoCornerOffsets[isoEdgeCorners[e][0]][axis] + isoEdgeDirections[e][axis],
                isoCornerOffsets[isoEdgeCorners[e][1]][axis])
          << "edge " << e;
    }
  }
}

// The whole table, entry for entry, against the copy kept beside the tests
// (written out in another layout), and against a checksum of its 4096 entries
// so that an edit to both copies still shows.
TEST(IsoTables, TriangleTableIsTheClassicTableEntryForEntry) {
  std::ifstream file(TESSALINE_SOURCE_DIR "/tests/unit/data/marching_cubes_triangles.txt");
  ASSERT_TRUE(file) << "missing tests/unit/data/marching_cubes_triangles.txt";
  int rows = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto colon = line.find(':');
    ASSERT_NE(colon, std::string::npos) << line;
    const int mask = std::stoi(line.substr(0, colon));
    ASSERT_EQ(mask, rows) << "rows out of order";
    std::vector<int> expected;
    std::istringstream entries(line.substr(colon + 1));
    for (std::string word; entries >> word;) {
      if (word != "|") expected.push_back(std::stoi(word));
    }
    ASSERT_EQ(expected.size() % 3, 0u) << "row " << mask;
    for (int n = 0; n < 16; ++n) {
      const int want = n < static_cast<int>(expected.size()) ? expected[n] : -1;
      EXPECT_EQ(isoTriangleTable[mask][n], want) << "row " << mask << " entry " << n;
    }
    ++rows;
  }
  EXPECT_EQ(rows, 256);

  uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a over the entries as little-endian int32
  for (const auto& row : isoTriangleTable) {
    for (const int32_t entry : row) {
      const auto bits = static_cast<uint32_t>(entry);
      for (int byte = 0; byte < 4; ++byte) {
        hash = (hash ^ ((bits >> (8 * byte)) & 0xFF)) * 0x100000001b3ull;
      }
    }
  }
  EXPECT_EQ(hash, 0x096bc05b73c4b36bull);

  // The rows quoted wherever the table is described.
  const std::map<int, std::vector<int>> known = {
      {0, {}},
      {1, {0, 8, 3}},
      {2, {0, 1, 9}},
      {3, {1, 8, 3, 9, 8, 1}},
      {4, {1, 2, 10}},
      {6, {9, 2, 10, 0, 2, 9}},
      {7, {2, 8, 3, 2, 10, 8, 10, 9, 8}},
      {254, {0, 3, 8}},
      {255, {}},
  };
  for (const auto& [mask, entries] : known) {
    for (int n = 0; n < 16; ++n) {
      const int expected = n < static_cast<int>(entries.size()) ? entries[n] : -1;
      EXPECT_EQ(isoTriangleTable[mask][n], expected) << "row " << mask << " entry " << n;
    }
  }
  int total = 0;
  for (int mask = 0; mask < 256; ++mask) total += CountTriangles(mask);
  EXPECT_EQ(total, 820);
}

// Every row is its triangles then -1 to the end, and uses each edge the edge
// table lists for it and no other.
TEST(IsoTables, EveryRowUsesExactlyItsCrossedEdges) {
  for (int mask = 0; mask < 256; ++mask) {
    const int triangles = CountTriangles(mask);
    int used = 0;
    for (int n = 0; n < 16; ++n) {
      const int entry = isoTriangleTable[mask][n];
      if (n < 3 * triangles) {
        ASSERT_GE(entry, 0);
        ASSERT_LT(entry, 12);
        used |= 1 << entry;
      } else {
        EXPECT_EQ(entry, -1) << "row " << mask << " entry " << n;
      }
    }
    EXPECT_EQ(used, isoEdgeTable[mask]) << "row " << mask;
  }
}

// The triangles of a row form surface pieces without holes or flipped
// triangles: no side is run twice the same way; a side run only one way is the
// piece's rim, which lies in a cube face and closes into loops; every other
// side is shared by two triangles running it in opposite directions.
TEST(IsoTables, EveryRowIsAConsistentlyWoundSurfaceWithoutHoles) {
  const auto sharesFace = [](int a, int b) {
    for (int axis = 0; axis < 3; ++axis) {
      const float a0 = isoCornerOffsets[isoEdgeCorners[a][0]][axis];
      const float a1 = isoCornerOffsets[isoEdgeCorners[a][1]][axis];
      const float b0 = isoCornerOffsets[isoEdgeCorners[b][0]][axis];
      const float b1 = isoCornerOffsets[isoEdgeCorners[b][1]][axis];
      if (a0 == a1 && b0 == b1 && a0 == b0) return true;
    }
    return false;
  };
  for (int mask = 0; mask < 256; ++mask) {
    std::map<std::pair<int, int>, int> directed;
    for (int n = 0; n < CountTriangles(mask); ++n) {
      for (int k = 0; k < 3; ++k) {
        const int from = isoTriangleTable[mask][3 * n + k];
        const int to = isoTriangleTable[mask][3 * n + (k + 1) % 3];
        ++directed[{from, to}];
      }
    }
    int rimOut[12] = {};
    int rimIn[12] = {};
    for (const auto& [side, count] : directed) {
      EXPECT_EQ(count, 1) << "row " << mask << " repeats side " << side.first << "-" << side.second;
      if (directed.count({side.second, side.first})) continue;
      EXPECT_TRUE(sharesFace(side.first, side.second))
          << "row " << mask << " rim side " << side.first << "-" << side.second
          << " crosses the cell";
      ++rimOut[side.first];
      ++rimIn[side.second];
    }
    for (int e = 0; e < 12; ++e) {
      EXPECT_EQ(rimOut[e], rimIn[e]) << "row " << mask << " rim open at edge " << e;
    }
  }
}

TEST(IsoTables, ComplementRowsCoverTheSameEdges) {
  for (int mask = 0; mask < 256; ++mask) {
    EXPECT_EQ(isoEdgeTable[mask], isoEdgeTable[255 - mask]);
  }
}

TEST(IsoHelpers, EdgeOffsetInterpolatesAndSplitsEqualValuesInHalf) {
  EXPECT_EQ(EdgeOffset(30.0f, 30.0f, 30.0f), 0.5f);
  EXPECT_EQ(EdgeOffset(12.0f, 12.0f, 30.0f), 0.5f);
  EXPECT_FLOAT_EQ(EdgeOffset(0.0f, 10.0f, 2.5f), 0.25f);
  EXPECT_FLOAT_EQ(EdgeOffset(40.0f, 20.0f, 30.0f), 0.5f);
  EXPECT_FLOAT_EQ(EdgeOffset(20.0f, 60.0f, 30.0f), 0.25f);
}

TEST(IsoHelpers, NormaliseVectorScalesToUnitLengthAndKeepsZero) {
  const IsoVector unit = NormaliseVector({3.0f, 0.0f, -4.0f});
  EXPECT_FLOAT_EQ(unit.x, 0.6f);
  EXPECT_FLOAT_EQ(unit.y, 0.0f);
  EXPECT_FLOAT_EQ(unit.z, -0.8f);
  const IsoVector zero = NormaliseVector({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  EXPECT_EQ(zero.z, 0.0f);
}

TEST(IsoFields, SetIsoTimeSlidesEachCentreAlongItsOwnAxis) {
  const IsoField& field = CurrentIsoField();
  SetIsoTime(0.0f);
  for (const IsoVector& centre : field.blobCentres) {
    EXPECT_EQ(centre.x, 0.5f);
    EXPECT_EQ(centre.y, 0.5f);
    EXPECT_EQ(centre.z, 0.5f);
  }
  EXPECT_EQ(field.time, 0.0f);

  const float time = 0.025f;  // the first frame after start
  SetIsoTime(time);
  const float moved = 0.5f * static_cast<float>(1.0 + std::sin(static_cast<double>(time)));
  EXPECT_EQ(field.time, time);
  EXPECT_FLOAT_EQ(field.blobCentres[0].x, moved);
  EXPECT_EQ(field.blobCentres[0].y, 0.5f);
  EXPECT_FLOAT_EQ(field.blobCentres[1].y, moved);
  EXPECT_EQ(field.blobCentres[1].z, 0.5f);
  EXPECT_FLOAT_EQ(field.blobCentres[2].z, moved);
  EXPECT_EQ(field.blobCentres[2].x, 0.5f);
}

TEST(IsoFields, BlobsSumWeightedInverseSquareDistances) {
  SetIsoTime(0.0f);  // all three centres in the middle of the cube
  EXPECT_FLOAT_EQ(SampleBlobs(0.5f, 0.5f, 1.5f), 3.0f);   // distance 1
  EXPECT_FLOAT_EQ(SampleBlobs(0.0f, 0.0f, 0.0f), 4.0f);   // squared distance 0.75
  EXPECT_FLOAT_EQ(SampleBlobs(0.5f, 0.0f, 0.5f), 12.0f);  // squared distance 0.25
  EXPECT_TRUE(std::isinf(SampleBlobs(0.5f, 0.5f, 0.5f)));

  SetIsoTime(static_cast<float>(std::numbers::pi / 2));  // centres at the +x, +y and +z faces
  // From (0.5, 0.5, 0.5) each centre is 0.5 away.
  EXPECT_NEAR(SampleBlobs(0.5f, 0.5f, 0.5f), 12.0f, 1e-4f);
  // From (1, 0.5, 0.5): centre 0 is at that point.
  EXPECT_TRUE(std::isinf(SampleBlobs(CurrentIsoField().blobCentres[0].x, 0.5f, 0.5f)));
  // From (0, 0.5, 0.5): squared distances 1, 0.5, 0.5.
  EXPECT_NEAR(SampleBlobs(0.0f, 0.5f, 0.5f), 0.5f / 1.0f + 1.0f / 0.5f + 1.5f / 0.5f, 1e-4f);
}

TEST(IsoFields, RippleIsASheetWithRingsAroundTheMiddleAxis) {
  SetIsoTime(0.0f);
  // On the axis the phase is 0: height 1.5 + 0.1 * (sin 0 + cos 0) = 1.6.
  EXPECT_FLOAT_EQ(SampleRipple(0.5f, 0.5f, 0.0f), 80.0f);
  EXPECT_FLOAT_EQ(SampleRipple(0.5f, 0.5f, 1.0f), 30.0f);
  // 0.1 from the axis the phase is 2 radians.
  const double height = 1.5 + 0.1 * (std::sin(2.0f) + std::cos(2.0f));
  EXPECT_NEAR(SampleRipple(0.6f, 0.5f, 0.25f), (height - 0.25) * 50.0, 1e-3);
  EXPECT_NEAR(SampleRipple(0.5f, 0.4f, 0.25f), (height - 0.25) * 50.0, 1e-3);
  // The rings run with the field's time: at time 0.1 the axis has the phase 2.
  SetIsoTime(0.1f);
  EXPECT_NEAR(SampleRipple(0.5f, 0.5f, 0.25f), (height - 0.25) * 50.0, 1e-3);
}

TEST(IsoFields, NormalsPointTowardsFallingFieldValues) {
  SetIsoTime(0.0f);
  const IsoVector up =
      FieldNormal(SampleRipple, 0.5f, 0.5f, 0.3f);  // on the axis: straight up the grid
  EXPECT_NEAR(up.x, 0.0f, 1e-6f);
  EXPECT_NEAR(up.y, 0.0f, 1e-6f);
  EXPECT_NEAR(up.z, 1.0f, 1e-6f);

  SetIsoTime(0.0f);
  const IsoVector out =
      FieldNormal(SampleBlobs, 0.5f, 0.5f, 0.8f);  // above the centres: away from them
  EXPECT_NEAR(out.x, 0.0f, 1e-5f);
  EXPECT_NEAR(out.y, 0.0f, 1e-5f);
  EXPECT_NEAR(out.z, 1.0f, 1e-5f);
  const IsoVector side = FieldNormal(SampleBlobs, 0.2f, 0.5f, 0.5f);
  EXPECT_NEAR(side.x, -1.0f, 1e-5f);
}
