// Helpers shared by the GL tests: reading pixels and state, a default GL state.
#pragma once
#include <GL/gl.h>

#include <array>
#include <cstdint>

namespace gltest {

// RGB of the pixel at (x, y), origin bottom-left as GL counts.
inline std::array<int, 3> PixelAt(int x, int y) {
  uint8_t rgb[3] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  return {rgb[0], rgb[1], rgb[2]};
}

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

inline bool IsIdentity(const std::array<float, 16>& m, float tolerance = 1e-6f) {
  for (int i = 0; i < 16; ++i) {
    const float expected = (i % 5 == 0) ? 1.0f : 0.0f;
    if (m[i] - expected > tolerance || expected - m[i] > tolerance) return false;
  }
  return true;
}

}  // namespace gltest
