// Helpers of the effect GL tests: a known starting state like the one the
// start-up loading leaves (without textures), small textures made in the
// test, and counting pixels.
#pragma once
#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/resize_scene.h"
#include "platform/offscreen_context.h"

namespace effecttest {

// Projection of the demo, identity modelview, depth test on with GL_LEQUAL,
// everything else off, white colour, black frame.
inline void ResetGlState() {
  ResizeScene(800, 600);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  for (GLenum cap : {GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_FOG, GL_BLEND, GL_TEXTURE_GEN_S,
                     GL_TEXTURE_GEN_T, GL_CULL_FACE, GL_TEXTURE_2D, GL_COLOR_MATERIAL}) {
    glDisable(cap);
  }
  glBlendFunc(GL_ONE, GL_ZERO);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glLineWidth(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  while (glGetError() != GL_NO_ERROR) {
  }
}

// A nearest-filtered, repeating RGB texture from rows of texels, bottom row first.
inline GLuint MakeTexture(int width, int height, const std::vector<uint8_t>& rgb) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // back to GL's default for other tests
  glBindTexture(GL_TEXTURE_2D, 0);
  return name;
}

// The whole frame, RGB, bottom row first (GL's order).
inline std::vector<uint8_t> ReadFrame() {
  std::vector<uint8_t> rgb(800 * 600 * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

inline bool IsBlack(const std::vector<uint8_t>& frame, int x, int y) {
  const uint8_t* p = &frame[(y * 800 + x) * 3];
  return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

inline int CountNonBlack(const std::vector<uint8_t>& frame) {
  int count = 0;
  for (size_t i = 0; i < frame.size(); i += 3) count += frame[i] || frame[i + 1] || frame[i + 2];
  return count;
}

inline bool SameMatrix(const std::array<float, 16>& a, const std::array<float, 16>& b,
                       float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    if (a[i] - b[i] > tolerance || b[i] - a[i] > tolerance) return false;
  }
  return true;
}

// Everything a drawing sends down the pipeline, as GL's feedback values
// (window positions, colours and texture coordinates after the matrices):
// two call sequences whose feedback matches issued the same geometry.
inline std::vector<float> Feedback(const std::function<void()>& draw) {
  std::vector<float> buffer(1 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  buffer.resize(used > 0 ? used : 0);
  return buffer;
}

}  // namespace effecttest
