// The bound image cut into 35 drifting, bouncing rectangular shards.
#pragma once

struct ShardRect {
  float left, bottom, right, top;
  float speedX, speedY;
};

constexpr int kShardCount = 35;
extern ShardRect shardRects[kShardCount];

void InitShardField();
void DrawShardField();
