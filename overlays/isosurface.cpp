// Marching-cubes surface of a scalar field, redrawn from scratch every frame:
// three blobs that swell and drift, or a rippling sheet, sphere-mapped with
// the caller's texture and lit by whatever lighting the scene set up.
//
// Reads: its own running angles and time (advanced once per call, so the
// animation follows the frame rate), isoSettings (field and iso value chosen by
// the scene before each call).
// Leaves: colour and depth buffers cleared first (it is the first drawing of its
// scenes), texture generation for s and t disabled, the texture bound, the
// modelview as before the call; GL_TEXTURE_2D untouched.
#include "overlays/isosurface.h"

#include <cmath>

#include "overlays/iso_cell.h"
#include "overlays/iso_tables.h"

IsoSettings isoSettings = {
    20,           // gridSize: cells per axis
    48.0f,        // threshold; the scenes set their own before each call
    1,            // spinEnabled
    1,            // moveEnabled
    SampleBlobs,  // sampleField
    MarchCube,    // marchCube
};

// Set once before the window exists; the grid spans the unit cube.
float stepSize = static_cast<float>(1.0 / isoSettings.gridSize);

float isoPitch = 0.0f;
float isoRoll = 0.0f;
float isoTime = 0.0f;
float fieldTime = 0.0f;
IsoVector blobCentres[3] = {};

void SetIsoTime(float time) {
  for (IsoVector& centre : blobCentres) centre = {0.5f, 0.5f, 0.5f};
  fieldTime = time;
  // Each centre slides along its own axis between 0 and 1 through the middle.
  const float swing = static_cast<float>(1.0 + std::sin(static_cast<double>(time)));
  blobCentres[0].x *= swing;
  blobCentres[1].y *= swing;
  blobCentres[2].z *= swing;
}

namespace {
double SquaredDistance(float x, float y, float z, const IsoVector& centre) {
  const double dx = static_cast<double>(x) - centre.x;
  const double dy = static_cast<double>(y) - centre.y;
  const double dz = static_cast<double>(z) - centre.z;
  return dx * dx + dy * dy + dz * dz;
}
}  // namespace

// Exactly at a centre this divides by zero and returns infinity; the
// polygoniser treats that as a corner far above the iso value.
float SampleBlobs(float x, float y, float z) {
  const double sum = 0.5 / SquaredDistance(x, y, z, blobCentres[0]) +
                     1.0 / SquaredDistance(x, y, z, blobCentres[1]) +
                     1.5 / SquaredDistance(x, y, z, blobCentres[2]);
  return static_cast<float>(sum);
}

// A sheet near the top of the grid with circular ripples about the axis
// x = y = 0.5, running inwards as fieldTime grows.
float SampleRipple(float x, float y, float z) {
  const double dx = 0.5 - x;
  const double dy = 0.5 - y;
  const float phase = static_cast<float>(20.0 * (fieldTime + std::sqrt(dx * dx + dy * dy)));
  const double height = 1.5 + 0.1 * (std::sin(phase) + std::cos(phase));  // float sin/cos
  return static_cast<float>((height - z) * 50.0);
}

float EdgeOffset(float a, float b, float target) {
  const double delta = static_cast<double>(b) - a;
  if (delta == 0.0) return 0.5f;
  return static_cast<float>((static_cast<double>(target) - a) / delta);
}

IsoVector NormaliseVector(IsoVector v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0.0f) return v;
  const float scale = 1.0f / length;
  return {scale * v.x, scale * v.y, scale * v.z};
}

// Central differences of the current field; points towards falling values.
IsoVector FieldNormal(float x, float y, float z) {
  constexpr double kDelta = 0.01;
  float (*field)(float, float, float) = isoSettings.sampleField;
  const auto lower = [](float c) { return static_cast<float>(c - kDelta); };
  const auto upper = [](float c) { return static_cast<float>(c + kDelta); };
  IsoVector n;
  n.x = field(lower(x), y, z) - field(upper(x), y, z);
  n.y = field(x, lower(y), z) - field(x, upper(y), z);
  n.z = field(x, y, lower(z)) - field(x, y, upper(z));
  return NormaliseVector(n);
}

IsoVector IsoEdgePoint(float x, float y, float z, float scale, int edge, float t) {
  const float* from = isoCornerOffsets[isoEdgeCorners[edge][0]];
  const float* direction = isoEdgeDirections[edge];
  return {x + (from[0] + t * direction[0]) * scale,
          y + (from[1] + t * direction[1]) * scale,
          z + (from[2] + t * direction[2]) * scale};
}

void EmitIsoTriangles(int mask, const IsoVector points[12], const IsoVector normals[12]) {
  const int32_t* row = isoTriangleTable[mask];
  for (int n = 0; n < 5 && row[3 * n] >= 0; ++n) {
    for (int k = 0; k < 3; ++k) {
      const int edge = row[3 * n + k];
      glNormal3f(normals[edge].x, normals[edge].y, normals[edge].z);
      glVertex3f(points[edge].x, points[edge].y, points[edge].z);
    }
  }
}

void MarchCube(float x, float y, float z, float scale) {
  const float threshold = isoSettings.threshold;
  float value[8];
  int mask = 0;
  for (int c = 0; c < 8; ++c) {
    value[c] = isoSettings.sampleField(x + isoCornerOffsets[c][0] * scale,
                                       y + isoCornerOffsets[c][1] * scale,
                                       z + isoCornerOffsets[c][2] * scale);
    // A corner exactly at the iso value counts as below.
    if (value[c] <= threshold) mask |= 1 << c;
  }
  const int edges = isoEdgeTable[mask];
  if (edges == 0) return;

  IsoVector points[12];
  IsoVector normals[12];
  for (int e = 0; e < 12; ++e) {
    if (!(edges & (1 << e))) continue;
    const float t = EdgeOffset(value[isoEdgeCorners[e][0]], value[isoEdgeCorners[e][1]], threshold);
    points[e] = IsoEdgePoint(x, y, z, scale, e, t);
    normals[e] = FieldNormal(points[e].x, points[e].y, points[e].z);
  }
  EmitIsoTriangles(mask, points, normals);
}

void DrawIsosurface(GLuint texture) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  if (isoSettings.spinEnabled) {
    isoPitch += 2.0f;
    isoRoll += 2.5f;
  }
  if (isoSettings.moveEnabled) isoTime += 0.025f;
  SetIsoTime(isoTime);

  glTranslatef(0.0f, 0.0f, -1.0f);
  glRotatef(-isoPitch / 4.0f, 1.0f, 0.0f, 0.0f);
  glRotatef(0.0f, 0.0f, 1.0f, 0.0f);
  glRotatef(isoRoll / 4.0f, 0.0f, 0.0f, 1.0f);
  glPushMatrix();
  glTranslatef(-0.5f, -0.5f, -0.5f);  // centre the grid's unit cube on the turn

  glTexGenf(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGenf(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glBindTexture(GL_TEXTURE_2D, texture);

  glBegin(GL_TRIANGLES);
  MarchGrid();
  glEnd();

  glPopMatrix();
  glPopMatrix();
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
}
