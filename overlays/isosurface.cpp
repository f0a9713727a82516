// Marching-cubes surface of a scalar field, redrawn from scratch every frame:
// three blobs that swell and drift, or a rippling sheet, sphere-mapped with
// the caller's texture and lit by whatever lighting the scene set up.
//
// Reads: the settings the caller passes (field, iso value, grid); its own
// running angles and time (advanced once per call, so the animation follows the
// frame rate) and the field's moment set from that time.
// Leaves: colour and depth buffers cleared first (it is the first drawing of its
// scenes), texture generation for s and t disabled, the texture bound, the
// modelview as before the call; GL_TEXTURE_2D untouched.
#include "overlays/isosurface.h"

#include <cmath>

#include "overlays/iso_cell.h"
#include "overlays/iso_march_grid.h"
#include "overlays/iso_tables.h"

namespace {

// What the isosurface keeps between frames.
struct IsosurfaceState {
  IsoMotion motion = {0.0f, 0.0f, 0.0f};
  IsoField field = {};            // the moment both fields sample
  IsoSettings lastSettings = {};  // what the last frame was drawn with
};
IsosurfaceState surface;

double SquaredDistance(float x, float y, float z, const IsoVector& centre) {
  const double dx = static_cast<double>(x) - centre.x;
  const double dy = static_cast<double>(y) - centre.y;
  const double dz = static_cast<double>(z) - centre.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

const IsoSettings& isoSettings = surface.lastSettings;

IsoMotion IsosurfaceMotion() { return surface.motion; }

void SetIsosurfaceMotion(const IsoMotion& motion) { surface.motion = motion; }

const IsoField& CurrentIsoField() { return surface.field; }

void SetIsoTime(float time) {
  IsoField& field = surface.field;
  for (IsoVector& centre : field.blobCentres) centre = {0.5f, 0.5f, 0.5f};
  field.time = time;
  // Each centre slides along its own axis between 0 and 1 through the middle.
  const float swing = static_cast<float>(1.0 + std::sin(static_cast<double>(time)));
  field.blobCentres[0].x *= swing;
  field.blobCentres[1].y *= swing;
  field.blobCentres[2].z *= swing;
}

// Exactly at a centre this divides by zero and returns infinity; the
// polygoniser treats that as a corner far above the iso value.
float SampleBlobs(float x, float y, float z) {
  const IsoVector* centres = surface.field.blobCentres;
  const double sum = 0.5 / SquaredDistance(x, y, z, centres[0]) +
                     1.0 / SquaredDistance(x, y, z, centres[1]) +
                     1.5 / SquaredDistance(x, y, z, centres[2]);
  return static_cast<float>(sum);
}

// A sheet near the top of the grid with circular ripples about the axis
// x = y = 0.5, running inwards as the field's time grows.
float SampleRipple(float x, float y, float z) {
  const double dx = 0.5 - x;
  const double dy = 0.5 - y;
  const float phase =
      static_cast<float>(20.0 * (surface.field.time + std::sqrt(dx * dx + dy * dy)));
  const double height = 1.5 + 0.1 * (std::sin(phase) + std::cos(phase));  // float sin/cos
  return static_cast<float>((height - z) * 50.0);
}

void MarchCube(const IsoSettings& settings, float x, float y, float z, float scale) {
  const float threshold = settings.threshold;
  float value[8];
  int mask = 0;
  for (int c = 0; c < 8; ++c) {
    value[c] =
        settings.sampleField(x + isoCornerOffsets[c][0] * scale, y + isoCornerOffsets[c][1] * scale,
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
    normals[e] = FieldNormal(settings.sampleField, points[e].x, points[e].y, points[e].z);
  }
  EmitIsoTriangles(mask, points, normals);
}

void DrawIsosurface(const IsoSettings& settings, GLuint texture) {
  surface.lastSettings = settings;
  IsoMotion& motion = surface.motion;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  if (settings.spinEnabled) {
    motion.pitch += 2.0f;
    motion.roll += 2.5f;
  }
  if (settings.moveEnabled) motion.time += 0.025f;
  SetIsoTime(motion.time);

  glTranslatef(0.0f, 0.0f, -1.0f);
  glRotatef(-motion.pitch / 4.0f, 1.0f, 0.0f, 0.0f);
  glRotatef(0.0f, 0.0f, 1.0f, 0.0f);
  glRotatef(motion.roll / 4.0f, 0.0f, 0.0f, 1.0f);
  glPushMatrix();
  glTranslatef(-0.5f, -0.5f, -0.5f);  // centre the grid's unit cube on the turn

  glTexGenf(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGenf(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glBindTexture(GL_TEXTURE_2D, texture);

  glBegin(GL_TRIANGLES);
  MarchGrid(settings);
  glEnd();

  glPopMatrix();
  glPopMatrix();
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
}
