// glMatrixMode, the matrix stacks and the transformations, GL 1.1's way: each
// new transformation multiplies the selected matrix on the right.
#include "gl_subset/gl_entry_points.h"
#include "gl_subset/matrix_math.h"

using namespace gl_subset;

namespace {
void MultiplyCurrent(const Matrix& m) {
  Matrix& top = CurrentMatrixStack().back();
  top = Multiply(top, m);
}
}  // namespace

extern "C" {

void glMatrixMode(GLenum mode) {
  GL_SUBSET_RECORD(glMatrixMode(mode));
  if (mode != kModelview && mode != kProjection && mode != kTextureMatrixMode) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  state.server.matrixMode = mode;
}

void glLoadIdentity() {
  GL_SUBSET_RECORD(glLoadIdentity());
  CurrentMatrixStack().back() = IdentityMatrix();
}

void glLoadMatrixf(const GLfloat* m) {
  Matrix copy;
  for (int i = 0; i < 16; ++i) copy[i] = m[i];
  GL_SUBSET_RECORD(glLoadMatrixf(copy.data()));
  CurrentMatrixStack().back() = copy;
}

void glMultMatrixf(const GLfloat* m) {
  Matrix copy;
  for (int i = 0; i < 16; ++i) copy[i] = m[i];
  GL_SUBSET_RECORD(glMultMatrixf(copy.data()));
  MultiplyCurrent(copy);
}

void glMultMatrixd(const GLdouble* m) {
  Matrix copy;
  for (int i = 0; i < 16; ++i) copy[i] = static_cast<float>(m[i]);
  glMultMatrixf(copy.data());
}

void glPushMatrix() {
  GL_SUBSET_RECORD(glPushMatrix());
  std::vector<Matrix>& stack = CurrentMatrixStack();
  if (stack.size() >= kMatrixStackDepth) {
    SetError(kStackOverflow);
    return;
  }
  stack.push_back(stack.back());
}

void glPopMatrix() {
  GL_SUBSET_RECORD(glPopMatrix());
  std::vector<Matrix>& stack = CurrentMatrixStack();
  if (stack.size() <= 1) {
    SetError(kStackUnderflow);
    return;
  }
  stack.pop_back();
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  GL_SUBSET_RECORD(glRotatef(angle, x, y, z));
  if (angle == 0.0f) return;
  MultiplyCurrent(RotationMatrix(angle, x, y, z));
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  GL_SUBSET_RECORD(glTranslatef(x, y, z));
  MultiplyCurrent(TranslationMatrix(x, y, z));
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
  glTranslatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
  GL_SUBSET_RECORD(glScalef(x, y, z));
  MultiplyCurrent(ScaleMatrix(x, y, z));
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
             GLdouble zFar) {
  GL_SUBSET_RECORD(glOrtho(left, right, bottom, top, zNear, zFar));
  MultiplyCurrent(OrthoMatrix(left, right, bottom, top, zNear, zFar));
}

void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
               GLdouble zFar) {
  GL_SUBSET_RECORD(glFrustum(left, right, bottom, top, zNear, zFar));
  MultiplyCurrent(FrustumMatrix(left, right, bottom, top, zNear, zFar));
}

}  // extern "C"
