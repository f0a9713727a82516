// Sierpinski tetrahedron cloud: a tetrahedron replaced by four half-size copies
// at its corners, six times over, kept as a linked list of its 4096 leaves and
// drawn each frame sphere-mapped with the clouds texture, blended additively so
// overlapping pieces brighten each other. Turns one degree per drawn frame.
//
// Reads: its own angle (advanced per call), cloudList, cloudTexture.
// Leaves: blending off, blend (SRC_ALPHA, ONE), polygon mode FILL both faces,
// texture generation for s and t off with sphere-map mode set, the clouds
// texture bound, current colour white, current texture coordinate (0, 0), the
// modelview unchanged. The first tetrahedron is drawn in the caller's colour,
// the others in white.
#include "overlays/clouds.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

CloudNode* cloudList = nullptr;
TgaTexture cloudTexture;

namespace {

constexpr float kRootSize = 10.0f;

// What the cloud keeps between frames besides its list and texture.
struct CloudState {
  float angle = 0.0f;  // degrees about y; +1 per drawn frame, never wrapped
  // The leaves' corners with each leaf's translation folded in; only grows.
  std::vector<float> vertices;
};
CloudState cloud;

// The same irregular tetrahedron at every level, scaled by size.
void SetCorners(CloudNode* node) {
  const float size = node->size;
  const float back = static_cast<float>(-1.25 * size);
  node->corner1[0] = -size, node->corner1[1] = -size, node->corner1[2] = size;
  node->corner2[0] = size, node->corner2[1] = -size, node->corner2[2] = size;
  node->corner3[0] = 0.0f, node->corner3[1] = size, node->corner3[2] = 0.0f;
  node->corner4[0] = 0.0f, node->corner4[1] = back, node->corner4[2] = back;
}

CloudNode* NewNode(int level, float size) {
  CloudNode* node = new CloudNode{};
  node->level = level;
  node->size = size;
  node->next = nullptr;
  SetCorners(node);
  return node;
}

void ReleaseNodes(CloudNode* node) {
  while (node) {
    CloudNode* next = node->next;
    delete node;
    node = next;
  }
}

// The four triangles of a tetrahedron as corner numbers (0 = corner 1), and
// the texture coordinate given before each of the first nine vertices (sphere
// mapping replaces s and t anyway; the last triangle keeps (0, 0)).
constexpr int kTetrahedronVertices = 12;
constexpr int kTetrahedronCorners[kTetrahedronVertices] = {0, 1, 2, 3, 0, 2, 1, 3, 2, 0, 3, 1};
constexpr float kTetrahedronTexCoords[9][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 1}, {0, 1},
                                               {0, 0}, {1, 1}, {0, 1}, {0, 0}};

void SetTetrahedronState() {
  glTexGenf(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGenf(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glPolygonMode(GL_FRONT, GL_FILL);
  glPolygonMode(GL_BACK, GL_FILL);
  glBindTexture(GL_TEXTURE_2D, cloudTexture.textureName);
}

void ClearTetrahedronState() {
  glColor3f(1.0f, 1.0f, 1.0f);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_BLEND);
}

}  // namespace

// Breadth-first over one list used as a queue: each level replaces every node
// of the level above by its four children, in corner order, and frees it.
CloudNode* BuildCloudTetrahedra(int depth) {
  CloudNode* head = NewNode(0, kRootSize);
  head->position[0] = head->position[1] = head->position[2] = 0.0f;
  CloudNode* tail = head;
  for (int level = 1; level <= depth; ++level) {
    while (head->level < level) {
      const float* corners[4] = {head->corner1, head->corner2, head->corner3, head->corner4};
      for (const float* corner : corners) {
        CloudNode* child = NewNode(level, head->size / 2.0f);
        for (int axis = 0; axis < 3; ++axis) {
          child->position[axis] = head->position[axis] + corner[axis] / 2.0f;
        }
        tail->next = child;
        tail = child;
      }
      CloudNode* next = head->next;
      delete head;
      head = next;
    }
  }
  return head;
}

void ReleaseCloudList() {
  ReleaseNodes(cloudList);
  cloudList = nullptr;
}

void InitClouds() {
  // A new start-up (after a display-mode switch) replaces the previous list.
  ReleaseCloudList();
  LoadDataTexture(cloudTexture, "clouds.tga");
  cloudList = BuildCloudTetrahedra(kCloudDepth);
}

float CloudAngle() { return cloud.angle; }

void SetCloudAngle(float degrees) { cloud.angle = degrees; }

void DrawCloudTetrahedron(const CloudNode* node) {
  const float* corners[4] = {node->corner1, node->corner2, node->corner3, node->corner4};
  SetTetrahedronState();
  glBegin(GL_TRIANGLES);
  for (int v = 0; v < kTetrahedronVertices; ++v) {
    if (v < 9) glTexCoord2fv(kTetrahedronTexCoords[v]);
    glVertex3fv(corners[kTetrahedronCorners[v]]);
  }
  glEnd();
  ClearTetrahedronState();
}

// One batch for the whole cloud: the same vertices as drawing each leaf at its
// own translation, with the state set once. Per-leaf begin/end pairs with their
// state changes cost far more than the triangles on a software renderer.
void DrawClouds(float z) {
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, z);
  glRotatef(cloud.angle, 0.0f, 1.0f, 0.0f);
  cloud.angle += 1.0f;
  if (cloudList) {
    std::vector<float>& vertices = cloud.vertices;
    std::size_t used = 0;
    for (const CloudNode* node = cloudList; node; node = node->next)
      used += kTetrahedronVertices * 3;
    if (vertices.size() < used) vertices.resize(used);
    float* out = vertices.data();
    for (const CloudNode* node = cloudList; node; node = node->next) {
      const float* corners[4] = {node->corner1, node->corner2, node->corner3, node->corner4};
      for (int corner : kTetrahedronCorners) {
        for (int axis = 0; axis < 3; ++axis) *out++ = node->position[axis] + corners[corner][axis];
      }
    }
    const GLsizei count = static_cast<GLsizei>(used / 3);

    SetTetrahedronState();
    // Sphere mapping replaces s and t; r and q stay 0 and 1 as from glTexCoord2f.
    glTexCoord2f(0.0f, 0.0f);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    // The first leaf keeps the caller's colour; every later one is white.
    glDrawArrays(GL_TRIANGLES, 0, kTetrahedronVertices);
    glColor3f(1.0f, 1.0f, 1.0f);
    glDrawArrays(GL_TRIANGLES, kTetrahedronVertices, count - kTetrahedronVertices);
    glPopClientAttrib();
    ClearTetrahedronState();
  }
  glPopMatrix();
}
