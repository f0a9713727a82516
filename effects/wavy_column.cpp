// Wavy column: a textured surface of revolution 5.5 units tall, 128 rings of
// 48 quads, whose ring radii, ring centres (sideways in x) and texture shift
// follow travelling sine waves of the scene clock. The tables are drawn as the
// previous call left them and then recomputed, so the shape lags one frame;
// entries 127 and 128 are never recomputed and stay 0 (the top closes on the
// axis). The texture s steps by whole images per quarter turn (integer
// division), which draws sliding vertical streaks.
// Reads sceneTime once, at entry; writes its own ring tables. The caller
// brackets the call with glPushMatrix/glPopMatrix.
// Leaves: the modelview translated by (x, y - 2.75, z), the texture bound;
// nothing else changes. No normals are sent.
#include "effects/wavy_column.h"

#include <cassert>
#include <cmath>

#include "show_state/scene_timeline.h"

namespace {

constexpr int kColumnQuadRows = 128;
constexpr int kColumnSegments = 48;
constexpr int kRecomputedRings = 127;  // rings 0..126
constexpr double kPi = 3.1415927f;     // single-precision pi, used in double arithmetic

// The ring tables, as the previous call left them; all 0 at start-up.
struct ColumnState {
  float offset[kColumnRings];  // ring centre's x
  float radius[kColumnRings];  // before the 0.7 scale
  float shift[kColumnRings];   // texture s added to the ring's corners
};
ColumnState column;

// Height of ring i above the column's foot.
double RingHeight(int i) { return i * 5.5 / 128; }

// Sines and cosines of the 49 segment angles (the last one is 2 pi, not 0),
// and the integer texture steps 4j / 48.
struct ColumnAngles {
  double cosine[kColumnSegments + 1];
  double sine[kColumnSegments + 1];
  ColumnAngles() {
    for (int j = 0; j <= kColumnSegments; ++j) {
      const double angle = 2 * kPi * j / kColumnSegments;
      cosine[j] = std::cos(angle);
      sine[j] = std::sin(angle);
    }
  }
};
const ColumnAngles columnAngles;

void ColumnCorner(int ring, int segment, int shiftRing) {
  const int step = (4 * segment) / kColumnSegments;
  const double height = RingHeight(ring);
  const double radius = 0.7 * column.radius[ring];
  glTexCoord2f(static_cast<float>(step + column.shift[shiftRing]), static_cast<float>(height));
  glVertex3f(static_cast<float>(column.offset[ring] + radius * columnAngles.cosine[segment]),
             static_cast<float>(height), static_cast<float>(radius * columnAngles.sine[segment]));
}

}  // namespace

ColumnRing ColumnRingAt(int ring) {
  assert(ring >= 0 && ring < kColumnRings && "ring index outside the column");
  return {column.offset[ring], column.radius[ring], column.shift[ring]};
}

void ResetWavyColumn() { column = ColumnState{}; }

void DrawWavyColumn(float x, float y, float z, GLuint texture) {
  const double t = sceneTimeline.sceneTime;
  glTranslatef(x, y, z);
  glTranslatef(0.0f, -2.75f, 0.0f);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  for (int i = 0; i < kColumnQuadRows; ++i) {
    for (int j = 0; j < kColumnSegments; ++j) {
      ColumnCorner(i, j, i);
      ColumnCorner(i + 1, j, i + 1);
      ColumnCorner(i + 1, j + 1, i + 1);
      ColumnCorner(i, j + 1, i);
    }
  }
  glEnd();

  for (int i = 0; i < kRecomputedRings; ++i) {
    column.shift[i] = static_cast<float>(0.35 * std::sin(0.78 * t + i / 12.0) +
                                         0.35 * std::sin(-1.23 * t + i / 18.0));
    column.radius[i] =
        static_cast<float>(0.3 * std::sin(t + i / 8.0) + 0.8 + 0.15 * std::sin(-0.8 * t + i / 3.0));
    column.offset[i] =
        static_cast<float>(0.25 * std::sin(1.23 * t + i / 5.0) + 0.3 * std::sin(0.9 * t + i / 6.0));
  }
}
