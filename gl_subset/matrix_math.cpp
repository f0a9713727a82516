// Matrix arithmetic; see matrix_math.h.
#include "gl_subset/matrix_math.h"

#include <cmath>

namespace gl_subset {

Matrix IdentityMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
      r[column * 4 + row] = sum;
    }
  }
  return r;
}

Matrix RotationMatrix(float degrees, float x, float y, float z) {
  const float s = static_cast<float>(std::sin(degrees * M_PI / 180.0));
  const float c = static_cast<float>(std::cos(degrees * M_PI / 180.0));
  Matrix m = IdentityMatrix();
  const float length = std::sqrt(x * x + y * y + z * z);
  if (length <= 1.0e-4f) return m;  // no axis: GL leaves the matrix as it is
  x /= length;
  y /= length;
  z /= length;
  const float one_c = 1.0f - c;
  m[0] = x * x * one_c + c;
  m[1] = y * x * one_c + z * s;
  m[2] = x * z * one_c - y * s;
  m[4] = x * y * one_c - z * s;
  m[5] = y * y * one_c + c;
  m[6] = y * z * one_c + x * s;
  m[8] = x * z * one_c + y * s;
  m[9] = y * z * one_c - x * s;
  m[10] = z * z * one_c + c;
  return m;
}

Matrix TranslationMatrix(float x, float y, float z) {
  Matrix m = IdentityMatrix();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

Matrix ScaleMatrix(float x, float y, float z) {
  Matrix m = IdentityMatrix();
  m[0] = x;
  m[5] = y;
  m[10] = z;
  return m;
}

Matrix OrthoMatrix(double left, double right, double bottom, double top, double zNear,
                   double zFar) {
  Matrix m = IdentityMatrix();
  m[0] = static_cast<float>(2.0 / (right - left));
  m[5] = static_cast<float>(2.0 / (top - bottom));
  m[10] = static_cast<float>(-2.0 / (zFar - zNear));
  m[12] = static_cast<float>(-(right + left) / (right - left));
  m[13] = static_cast<float>(-(top + bottom) / (top - bottom));
  m[14] = static_cast<float>(-(zFar + zNear) / (zFar - zNear));
  return m;
}

Matrix FrustumMatrix(double left, double right, double bottom, double top, double zNear,
                     double zFar) {
  Matrix m{};
  m[0] = static_cast<float>(2.0 * zNear / (right - left));
  m[5] = static_cast<float>(2.0 * zNear / (top - bottom));
  m[8] = static_cast<float>((right + left) / (right - left));
  m[9] = static_cast<float>((top + bottom) / (top - bottom));
  m[10] = static_cast<float>(-(zFar + zNear) / (zFar - zNear));
  m[11] = -1;
  m[14] = static_cast<float>(-2.0 * zFar * zNear / (zFar - zNear));
  return m;
}

Vec4 Transform(const Matrix& m, const Vec4& v) {
  Vec4 r{};
  for (int row = 0; row < 4; ++row) {
    r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
  }
  return r;
}

std::array<float, 9> NormalMatrix(const Matrix& m) {
  // Cofactors of the upper 3 x 3 give the inverse transpose up to 1 / det.
  const float a = m[0], b = m[4], c = m[8];
  const float d = m[1], e = m[5], f = m[9];
  const float g = m[2], h = m[6], i = m[10];
  const float cofactor[9] = {e * i - f * h,    -(d * i - f * g), d * h - e * g,
                             -(b * i - c * h), a * i - c * g,    -(a * h - b * g),
                             b * f - c * e,    -(a * f - c * d), a * e - b * d};
  const float det = a * cofactor[0] + b * cofactor[1] + c * cofactor[2];
  const float inv = det != 0 ? 1.0f / det : 0.0f;
  // cofactor[row * 3 + column] is the (row, column) entry of the inverse transpose.
  std::array<float, 9> r{};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column)
      r[column * 3 + row] = cofactor[row * 3 + column] * inv;
  }
  return r;
}

}  // namespace gl_subset
