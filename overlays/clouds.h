// Sierpinski tetrahedron cloud, 4^6 leaves in a linked list, drawn additive
// and sphere-mapped.
#pragma once
#include "resources/tga_texture.h"

struct CloudNode {
  int level;
  float size;
  float position[3];
  float corner1[3], corner2[3], corner3[3], corner4[3];
  CloudNode* next;
};

extern CloudNode* cloudList;
extern TgaTexture cloudTexture;

// The show's cloud: six halvings, 4096 leaves.
constexpr int kCloudDepth = 6;

void InitClouds();
CloudNode* BuildCloudTetrahedra(int depth);
void ReleaseCloudList();
void DrawClouds(float z);
// One leaf on its own with the cloud's state, at the current matrix: the cloud
// as defined, which DrawClouds draws in one batch.
void DrawCloudTetrahedron(const CloudNode* node);

// Degrees about y the next frame is turned by; each frame adds 1 after turning.
float CloudAngle();
void SetCloudAngle(float degrees);
