// Compiling the embedded meshes into display lists with their materials.
// The arrays themselves are generated at build time (tools/meshgen), one
// source file per mesh. A list begins with an empty glBegin/glEnd pair (the
// first material switch closes the batch it opened) and re-applies every
// material when called, so the material state after glCallList is the last
// group's.
#include "overlays/embedded_meshes.h"

namespace {

void SetMaterialColour(GLenum parameter, const float rgb[3], float alpha) {
  const GLfloat colour[4] = {rgb[0], rgb[1], rgb[2], alpha};
  glMaterialfv(GL_FRONT_AND_BACK, parameter, colour);
}

void ApplyMeshMaterial(const EmbeddedMesh& mesh, int materialIndex) {
  const MeshMaterial& record = mesh.materials[materialIndex];
  glEnd();
  SetMaterialColour(GL_AMBIENT, record.ambient, record.alpha);
  SetMaterialColour(GL_DIFFUSE, record.diffuse, record.alpha);
  SetMaterialColour(GL_SPECULAR, record.specular, record.alpha);
  SetMaterialColour(GL_EMISSION, record.emission, record.alpha);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, record.shininess);
  glBegin(GL_TRIANGLES);
}

// Index k (0..8) of face f, whichever width the mesh stores.
int FaceIndex(const EmbeddedMesh& mesh, int f, int k) {
  if (mesh.byteIndices) return static_cast<const uint8_t*>(mesh.faces)[f * 9 + k];
  return static_cast<const int16_t*>(mesh.faces)[f * 9 + k];
}

}  // namespace

GLuint BuildMeshList(const EmbeddedMesh& mesh) {
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  int remaining = 0;
  int group = 0;
  for (int f = 0; f < mesh.faceCount; ++f) {
    if (remaining == 0) {
      ApplyMeshMaterial(mesh, mesh.groups[group].materialIndex);
      remaining = mesh.groups[group].faceCount;
      ++group;
    }
    --remaining;
    for (int c = 0; c < 3; ++c) {
      const float* n = mesh.normals + 3 * FaceIndex(mesh, f, 3 + c);
      const float* t = mesh.texCoords + 2 * FaceIndex(mesh, f, 6 + c);
      const float* v = mesh.vertices + 3 * FaceIndex(mesh, f, c);
      glNormal3f(n[0], n[1], n[2]);
      glTexCoord2f(t[0], t[1]);
      glVertex3f(v[0], v[1], v[2]);
    }
  }
  glEnd();
  glEndList();
  return list;
}
