// The five meshes compiled into the program and their display lists.
#pragma once
#include <GL/gl.h>
#include <cstdint>

struct MaterialGroup {
  int32_t materialIndex;
  int32_t faceCount;
};

struct MeshMaterial {
  float ambient[3];
  float diffuse[3];
  float specular[3];
  float emission[3];
  float alpha;
  float shininess;
  int32_t unused;  // -1 in every record
};

// One mesh: faces hold 9 indices each (vertex x3, normal x3, texcoord x3),
// 16-bit signed except mesh 4's 8-bit unsigned ones.
struct EmbeddedMesh {
  const void* faces;
  int faceCount;
  bool byteIndices;  // true: uint8_t indices, false: int16_t
  const float* vertices;
  int vertexCount;
  const float* normals;
  int normalCount;
  const float* texCoords;
  int texCoordCount;
  const MaterialGroup* groups;
  int groupCount;
  const MeshMaterial* materials;
  int materialCount;
};

extern const EmbeddedMesh embeddedMesh1;
extern const EmbeddedMesh embeddedMesh2;
extern const EmbeddedMesh embeddedMesh3;
extern const EmbeddedMesh embeddedMesh4;
extern const EmbeddedMesh embeddedMesh5;

GLuint BuildMeshList(const EmbeddedMesh& mesh);
