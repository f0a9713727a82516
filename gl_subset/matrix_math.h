// Single-precision 4 x 4 matrix arithmetic, column-major like GL's, in the
// order GL 1.1 composes transformations (each new one on the right).
#pragma once
#include "gl_subset/subset_state.h"

namespace gl_subset {

Matrix IdentityMatrix();
Matrix Multiply(const Matrix& a, const Matrix& b);  // a * b
Matrix RotationMatrix(float degrees, float x, float y, float z);
Matrix TranslationMatrix(float x, float y, float z);
Matrix ScaleMatrix(float x, float y, float z);
Matrix OrthoMatrix(double left, double right, double bottom, double top, double zNear, double zFar);
Matrix FrustumMatrix(double left, double right, double bottom, double top, double zNear,
                     double zFar);
Vec4 Transform(const Matrix& m, const Vec4& v);
// Inverse transpose of the upper 3 x 3 (how normals go to eye space), column-major.
std::array<float, 9> NormalMatrix(const Matrix& modelview);

}  // namespace gl_subset
