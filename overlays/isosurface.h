// Marching-cubes surface of a scalar field (three blobs or a ripple),
// sphere-mapped; clears the frame itself.
#pragma once
#include <GL/gl.h>
#include <cstdint>

struct IsoVector {
  float x, y, z;
};

// The two fields the scenes choose from, in grid units (the grid spans the
// unit cube). Both read the field's moment, which every frame sets from the
// isosurface's running time (see SetIsoTime).
float SampleBlobs(float x, float y, float z);
float SampleRipple(float x, float y, float z);

struct IsoSettings;
// Polygonises the cell whose corner 0 is (x, y, z) and whose side is `scale`,
// inside the caller's glBegin(GL_TRIANGLES).
void MarchCube(const IsoSettings& settings, float x, float y, float z, float scale);

// What one frame of the surface is drawn from, chosen by the caller.
struct IsoSettings {
  int32_t gridSize = 20;    // cells per axis
  float threshold = 48.0f;  // the iso value; a corner at or below it is inside
  uint8_t spinEnabled = 1;  // the frame turns the surface further
  uint8_t moveEnabled = 1;  // the frame moves the field's time on
  float (*sampleField)(float x, float y, float z) = SampleBlobs;
  // MarchCube, or any other polygoniser, which is then called cell by cell.
  void (*marchCube)(const IsoSettings& settings, float x, float y, float z,
                    float scale) = MarchCube;
};

void DrawIsosurface(const IsoSettings& settings, GLuint texture);

// The settings the last frame was drawn with (IsoSettings{} before the first):
// which field and iso value the scene on screen chose.
extern const IsoSettings& isoSettings;

// The running turn (the surface is turned by pitch / 4 and roll / 4 degrees)
// and time, advanced once per drawn frame as the settings allow; they carry on
// from one scene to the next.
struct IsoMotion {
  float pitch, roll, time;
};
IsoMotion IsosurfaceMotion();
void SetIsosurfaceMotion(const IsoMotion& motion);

// The field's moment: its time and the three blob centres that time puts.
struct IsoField {
  float time;
  IsoVector blobCentres[3];
};
// Sets the moment both fields sample; each frame sets it from the running time.
void SetIsoTime(float time);
const IsoField& CurrentIsoField();
