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
extern int cloudDepth;
extern float cloudAngle;
extern TgaTexture cloudTexture;

void InitClouds();
CloudNode* BuildCloudTetrahedra(int depth);
void ReleaseCloudList();
void DrawClouds(float z);
void DrawCloudTetrahedron(const CloudNode* node);
