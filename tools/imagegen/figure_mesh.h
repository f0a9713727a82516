// The figure's mesh: closed tubes for torso, head, neck and limbs, each vertex
// bound to up to two joints, and texture coordinates in skin pixels laid out
// in one rectangle per body part (left and right limbs share theirs, so the
// skin painter paints each part once).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "tools/imagegen/figure_rig.h"

enum BodyPart {
  kTorso,
  kHead,
  kNeckPart,
  kUpperArm,
  kForearm,
  kHand,
  kThigh,
  kShin,
  kFoot,
  kPartCount
};

// A part's rectangle in the skin. Inside it, u runs round the part (0 and 1
// at its back, 0.5 at its front) from x0 to x1, and v along the part from its
// start (bottom edge y1) to its end (top edge y0): hips to shoulders, chin to
// crown, shoulder to elbow, heel to toe.
struct SkinRegion {
  int x0, y0, x1, y1;
};

struct FigureVertex {
  Vec3 rest;
  Joint bone[2];
  float weight[2];
};

struct FigureTriangle {
  int vertex[3];
  int texCoord[3];
};

struct FigureMesh {
  int skinWidth = 512, skinHeight = 512;
  std::vector<FigureVertex> vertices;
  std::vector<std::array<int16_t, 2>> texCoords;  // (s, t) in skin pixels, t from the top
  std::vector<FigureTriangle> triangles;
  std::array<SkinRegion, kPartCount> regions{};
};

FigureMesh BuildFigureMesh();
// Vertex positions of the mesh in a pose (linear blend of the two joints).
std::vector<Vec3> PoseFigure(const FigureMesh& mesh, const Pose& pose);
