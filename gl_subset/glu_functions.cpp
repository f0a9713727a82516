// The GLU calls the show makes: the perspective and look-at matrices, and a
// quadric sphere drawn as quad strips from pole to pole with normals and
// texture coordinates, the way GLU's own sphere lays its vertices out
// (z is the axis; s runs against the slices, t from 1 at +z to 0 at -z).
#include <cmath>

#include "gl_subset/gl_entry_points.h"

using namespace gl_subset;

namespace {
constexpr GLenum kGluFill = 100012;
constexpr GLenum kGluSmooth = 100000;
constexpr GLenum kGluNone = 100002;
}  // namespace

struct GLUquadric {
  GLenum drawStyle = kGluFill;
  GLenum normals = kGluSmooth;
  bool texture = false;
};

extern "C" {

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  const double radians = fovy / 2 * M_PI / 180;
  const double deltaZ = zFar - zNear;
  const double sine = std::sin(radians);
  if (deltaZ == 0 || sine == 0 || aspect == 0) return;
  const double cotangent = std::cos(radians) / sine;
  const GLdouble m[16] = {cotangent / aspect,
                          0,
                          0,
                          0,
                          0,
                          cotangent,
                          0,
                          0,
                          0,
                          0,
                          -(zFar + zNear) / deltaZ,
                          -1,
                          0,
                          0,
                          -2 * zNear * zFar / deltaZ,
                          0};
  glMultMatrixd(m);
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
               GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
  float forward[3] = {static_cast<float>(centreX - eyeX), static_cast<float>(centreY - eyeY),
                      static_cast<float>(centreZ - eyeZ)};
  float up[3] = {static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)};
  auto normalize = [](float* v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0) return;
    for (int i = 0; i < 3; ++i) v[i] /= length;
  };
  auto cross = [](const float* a, const float* b, float* r) {
    r[0] = a[1] * b[2] - a[2] * b[1];
    r[1] = a[2] * b[0] - a[0] * b[2];
    r[2] = a[0] * b[1] - a[1] * b[0];
  };
  normalize(forward);
  float side[3];
  cross(forward, up, side);
  normalize(side);
  cross(side, forward, up);
  const GLfloat m[16] = {side[0], up[0], -forward[0], 0, side[1], up[1], -forward[1], 0,
                         side[2], up[2], -forward[2], 0, 0,       0,     0,           1};
  glMultMatrixf(m);
  glTranslated(-eyeX, -eyeY, -eyeZ);
}

GLUquadric* gluNewQuadric() { return new GLUquadric; }
void gluDeleteQuadric(GLUquadric* quadric) { delete quadric; }
void gluQuadricDrawStyle(GLUquadric* quadric, GLenum style) { quadric->drawStyle = style; }
void gluQuadricNormals(GLUquadric* quadric, GLenum normals) { quadric->normals = normals; }
void gluQuadricTexture(GLUquadric* quadric, GLboolean texture) { quadric->texture = texture; }

void gluSphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks) {
  if (slices < 2 || stacks < 1 || radius < 0) return;
  const float r = static_cast<float>(radius);
  std::vector<float> sliceSin(slices + 1), sliceCos(slices + 1);
  for (int i = 0; i < slices; ++i) {
    const float angle = static_cast<float>(2 * M_PI * i / slices);
    sliceSin[i] = std::sin(angle);
    sliceCos[i] = std::cos(angle);
  }
  sliceSin[slices] = sliceSin[0];
  sliceCos[slices] = sliceCos[0];
  std::vector<float> stackSin(stacks + 1), stackCos(stacks + 1);
  for (int j = 0; j <= stacks; ++j) {
    const float angle = static_cast<float>(M_PI * j / stacks);
    stackSin[j] = std::sin(angle);
    stackCos[j] = std::cos(angle);
  }
  // The poles lie exactly on the axis.
  stackSin[0] = stackSin[stacks] = 0;
  const bool normals = quadric->normals != kGluNone;
  auto vertex = [&](int i, int j) {
    if (normals) glNormal3f(sliceSin[i] * stackSin[j], sliceCos[i] * stackSin[j], stackCos[j]);
    if (quadric->texture) {
      glTexCoord2f(1 - static_cast<float>(i) / slices, 1 - static_cast<float>(j) / stacks);
    }
    glVertex3f(r * sliceSin[i] * stackSin[j], r * sliceCos[i] * stackSin[j], r * stackCos[j]);
  };
  for (int j = 0; j < stacks; ++j) {
    glBegin(kQuadStrip);
    for (int i = 0; i <= slices; ++i) {
      vertex(i, j + 1);
      vertex(i, j);
    }
    glEnd();
  }
}

}  // extern "C"
