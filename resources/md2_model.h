// MD2 models (version 8) read from disk into keyframes, faces, texture
// coordinates and animations derived from the frame names.
#pragma once
#include <cstdint>
#include <vector>

struct Md2Vec3 {
  float x = 0, y = 0, z = 0;
};

struct Md2TexCoord {
  float u = 0, v = 0;
};

struct Md2Face {
  int32_t vertexIndex[3] = {};
  int32_t texCoordIndex[3] = {};
};

struct Md2Animation {
  char name[255] = {};
  int32_t firstFrame = 0;
  int32_t endFrame = 0;
};

// The skin the loader was given; nothing opens it (the scenes texture the
// model themselves).
struct Md2Material {
  char imageFile[255] = {};
};

// Every keyframe has the same number of vertices; the faces and texture
// coordinates, the same for all, are kept once.
struct Md2Keyframe {
  std::vector<Md2Vec3> vertices;
  std::vector<Md2TexCoord> texCoords;  // keyframe 0 only
  std::vector<Md2Face> faces;          // keyframe 0 only
};

struct Md2Model {
  int32_t currentAnimation = 0;
  int32_t currentFrame = 0;
  std::vector<Md2Animation> animations;
  std::vector<Md2Material> materials;
  std::vector<Md2Keyframe> keyframes;

  // Empties the model (lists released, animation and frame 0).
  void Clear();
};

// Loads path into model; skinName (may be null) is recorded as the material.
// Shows a message box and leaves the model untouched on failure.
bool LoadMd2Model(Md2Model& model, const char* path, const char* skinName);
