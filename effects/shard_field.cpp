// Shard field: the bound image cut into 35 rectangles drifting over the square
// -50..50 (plane z = 0) and bouncing off its edges; each shows the part of the
// image under it, s = (x + 50) / 100, t = (y + 50) / 100.
// Reads the shared random generator in InitShardField only (per piece: two flag
// values, one per non-zero speed, then four for the rectangle).
// DrawShardField draws with the bound texture, current colour, blending and
// modelview, then moves every piece one step; it changes no GL state.
#include "effects/shard_field.h"

#include <GL/gl.h>

#include "platform/random.h"

ShardRect shardRects[kShardCount];

namespace {

constexpr float kFieldHalf = 50.0f;

// n / 10 + 0.001 or n / -10 + 0.001, computed as a real and stored as float.
float RandomSpeed(bool negative) {
  const int n = platform::Rand() % 10;
  return static_cast<float>(n / (negative ? -10.0 : 10.0) + 0.001);
}

// A whole number 0..49: rand() mod 100 halved with an integer shift.
float RandomHalf() { return static_cast<float>((platform::Rand() % 100) >> 1); }

void ShardVertex(float x, float y) {
  glTexCoord2f((x + kFieldHalf) / 100.0f, (y + kFieldHalf) / 100.0f);
  glVertex3f(x, y, 0.0f);
}

}  // namespace

void InitShardField() {
  for (ShardRect& piece : shardRects) {
    const int a = platform::Rand() % 3;
    const int b = platform::Rand() % 3;
    const int flags = b + 4 * a;
    // A speed the flags leave unwritten keeps its previous value.
    if (flags & 1) {
      piece.speedX = RandomSpeed(false);
    } else if (flags & 2) {
      piece.speedX = RandomSpeed(true);
    }
    if (flags & 4) {
      piece.speedY = RandomSpeed(false);
    } else if (flags & 8) {
      piece.speedY = RandomSpeed(true);
    }
    piece.left = RandomHalf() - kFieldHalf;
    piece.bottom = RandomHalf() - kFieldHalf;
    piece.right = RandomHalf() + piece.left;
    piece.top = RandomHalf() + piece.bottom;
  }
}

void DrawShardField() {
  glBegin(GL_QUADS);
  for (const ShardRect& piece : shardRects) {
    ShardVertex(piece.left, piece.bottom);
    ShardVertex(piece.right, piece.bottom);
    ShardVertex(piece.right, piece.top);
    ShardVertex(piece.left, piece.top);
  }
  glEnd();

  // Pieces turn only once they are past an edge (strict tests), never clamped.
  for (ShardRect& piece : shardRects) {
    if (piece.speedX != 0.0f) {
      piece.left += piece.speedX;
      piece.right += piece.speedX;
      if (piece.right > kFieldHalf || piece.left < -kFieldHalf) piece.speedX = -piece.speedX;
    }
    if (piece.speedY != 0.0f) {
      piece.bottom += piece.speedY;
      piece.top += piece.speedY;
      if (piece.top > kFieldHalf || piece.bottom < -kFieldHalf) piece.speedY = -piece.speedY;
    }
  }
}
