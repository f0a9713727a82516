// GL state read back for the GL tests: integers, matrices, and matrices
// compared. (The name is the one the whole-show and start-up tests include.)
#pragma once
#include <GL/gl.h>

#include <array>

namespace gltest {

inline GLint GetInt(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

inline std::array<float, 16> GetMatrix(GLenum name) {
  std::array<float, 16> m{};
  glGetFloatv(name, m.data());
  return m;
}

inline bool SameMatrix(const std::array<float, 16>& a, const std::array<float, 16>& b,
                       float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    if (a[i] - b[i] > tolerance || b[i] - a[i] > tolerance) return false;
  }
  return true;
}

inline bool IsIdentity(const std::array<float, 16>& m, float tolerance = 1e-6f) {
  return SameMatrix(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, tolerance);
}

}  // namespace gltest
