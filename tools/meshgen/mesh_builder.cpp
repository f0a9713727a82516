// Grid helper of the mesh generator; see mesh_builder.h.
#include "mesh_builder.h"

#include <algorithm>

// Counts the sorted entries that are at most value: with {0, 16}, value 15 gives 1 and value 16
// gives 2.
static int CountAtOrBelow(const std::vector<int>& sorted, int value) {
  return static_cast<int>(std::upper_bound(sorted.begin(), sorted.end(), value) - sorted.begin());
}

GridResult AddGrid(BuiltMesh& mesh, const GridSpec& spec,
                   const std::function<Vec3(int, int)>& position,
                   const std::function<Vec2(int, int, int, int)>& texCoord) {
  GridResult result;
  result.vertexIndex.resize(spec.rows * spec.columns);
  for (int r = 0; r < spec.rows; ++r) {
    for (int c = 0; c < spec.columns; ++c) {
      result.vertexIndex[r * spec.columns + c] = mesh.AddPosition(position(r, c));
    }
  }

  auto& normalSlot = result.normalSlot;
  auto& texSlot = result.texSlot;
  // A wrapped band gets one more cell per row, closing from the last column back to column 0.
  const int cellColumns = spec.wrap ? spec.columns : spec.columns - 1;
  const int wrapOffset = spec.wrap ? 1 : 0;

  for (int cr = 0; cr + 1 < spec.rows; ++cr) {
    for (int cc = 0; cc < cellColumns; ++cc) {
      // Counts the seams at or before the cell. On a wrapped band seam 0 is always counted, so the
      // offset makes the first island 0: with seams {0, 16}, cell 5 is island 0 and cell 20 is
      // island 1.
      const int columnIsland =
          spec.seamColumns.empty() ? 0 : CountAtOrBelow(spec.seamColumns, cc) - wrapOffset;
      const int rowIsland = CountAtOrBelow(spec.seamRows, cr);
      // Corners a, b, c, d counter-clockwise in (column, row) order.
      const int cornerRow[4] = {cr, cr, cr + 1, cr + 1};
      const int cornerColumn[4] = {cc, cc + 1, cc + 1, cc};
      int v[4], n[4], t[4];
      for (int k = 0; k < 4; ++k) {
        const int r = cornerRow[k];
        const int unwrapped = cornerColumn[k];
        // The closing cell's unwrapped column `columns` maps back to 0 so it shares vertex and
        // slot keys, while texCoord still receives the unwrapped value.
        const int c = unwrapped % spec.columns;
        v[k] = result.vertexIndex[r * spec.columns + c];
        // On a crease row, corners on the cell's first row take side 1 and those on its second row
        // side 0, so the cells above and below key different slots.
        const int sideRow = spec.creaseRows.count(r) ? (r == cr ? 1 : 0) : 0;
        const int sideColumn = spec.creaseColumns.count(c) ? (unwrapped == cc ? 1 : 0) : 0;
        auto nKey = std::make_tuple(r, c, sideRow, sideColumn);
        auto found = normalSlot.find(nKey);
        n[k] =
            found != normalSlot.end() ? found->second : (normalSlot[nKey] = mesh.AddNormalSlot());
        if (!texCoord) {
          t[k] = 0;
        } else {
          // Keying by island gives a point on a seam one coordinate per island it borders.
          auto tKey = std::make_tuple(r, c, columnIsland, rowIsland);
          auto tFound = texSlot.find(tKey);
          t[k] = tFound != texSlot.end()
                     ? tFound->second
                     : (texSlot[tKey] =
                            mesh.AddTexCoord(texCoord(r, unwrapped, columnIsland, rowIsland)));
        }
      }
      // Both windings split along the same diagonal, from corner 0 to corner 2.
      if (spec.outwardIsCounterClockwise) {
        mesh.AddFace({v[0], v[1], v[2]}, {n[0], n[1], n[2]}, {t[0], t[1], t[2]});
        mesh.AddFace({v[0], v[2], v[3]}, {n[0], n[2], n[3]}, {t[0], t[2], t[3]});
      } else {
        mesh.AddFace({v[0], v[2], v[1]}, {n[0], n[2], n[1]}, {t[0], t[2], t[1]});
        mesh.AddFace({v[0], v[3], v[2]}, {n[0], n[3], n[2]}, {t[0], t[3], t[2]});
      }
    }
  }
  return result;
}
