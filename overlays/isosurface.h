// Marching-cubes surface of a scalar field (three blobs or a ripple),
// sphere-mapped; clears the frame itself.
#pragma once
#include <GL/gl.h>
#include <cstdint>

struct IsoVector {
  float x, y, z;
};

struct IsoSettings {
  int32_t gridSize;
  float threshold;
  uint8_t spinEnabled;
  uint8_t moveEnabled;
  float (*sampleField)(float x, float y, float z);
  void (*marchCube)(float x, float y, float z, float scale);
};

extern IsoSettings isoSettings;
extern float stepSize;
extern float isoPitch, isoRoll, isoTime, fieldTime;
extern IsoVector blobCentres[3];

extern const int32_t isoEdgeTable[256];
extern const int32_t isoTriangleTable[256][16];

void DrawIsosurface(GLuint texture);
void SetIsoTime(float time);
float SampleBlobs(float x, float y, float z);
float SampleRipple(float x, float y, float z);
void MarchGrid();
void MarchCube(float x, float y, float z, float scale);
IsoVector FieldNormal(float x, float y, float z);
float EdgeOffset(float a, float b, float target);
IsoVector NormaliseVector(IsoVector v);
