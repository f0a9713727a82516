// Set-up shared by the overlay, isosurface, cloud and fountain GL tests: the
// demo's 800 x 600 perspective view, small textures made in place, and pixel
// comparison of whole frames.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/picture_size.h"

namespace overlaytest {

constexpr int kWidth = platform::kPictureWidth;
constexpr int kHeight = platform::kPictureHeight;

// The window's view: 45 degree perspective, near 0.1, far 100000, identity
// modelview current, and a plain state the tests then change as they need.
inline void SetDemoView() {
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, static_cast<double>(kWidth) / kHeight, 0.1f, 100000.0);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_TEXTURE_2D);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glBlendFunc(GL_ONE, GL_ZERO);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Puts back GL's initial values of everything these tests change, so the
// tests that share the context after them start from a fresh context's state.
inline void RestoreInitialState() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ZERO);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glNormal3f(0.0f, 0.0f, 1.0f);
  glTexCoord4f(0.0f, 0.0f, 0.0f, 1.0f);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
}

// A texture of w x h RGBA texels (rows bottom first), nearest filtering, repeating.
inline GLuint MakeTexture(int w, int h, const std::vector<uint8_t>& rgba) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return name;
}

inline GLuint MakeSolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return MakeTexture(1, 1, {r, g, b, a});
}

// A smooth, varied image (like a photograph of clouds or marble) for pictures
// that are compared between two ways of drawing them.
inline GLuint MakeVariedTexture() {
  constexpr int kSize = 64;
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      rgba.push_back(static_cast<uint8_t>(x * 4));
      rgba.push_back(static_cast<uint8_t>(y * 4));
      rgba.push_back(static_cast<uint8_t>(((x ^ y) & 15) * 16));
      rgba.push_back(static_cast<uint8_t>(128 + ((x + y) & 63)));
    }
  }
  return MakeTexture(kSize, kSize, rgba);
}

inline std::vector<uint8_t> ReadFrame() {
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

inline int CountLitPixels(const std::vector<uint8_t>& rgb) {
  int lit = 0;
  for (size_t i = 0; i < rgb.size(); i += 3) lit += (rgb[i] | rgb[i + 1] | rgb[i + 2]) != 0;
  return lit;
}

struct FrameDifference {
  int differingPixels = 0;  // any channel differs
  int largeDifferences = 0; // some channel differs by more than 2
};

inline FrameDifference CompareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  FrameDifference result;
  for (size_t i = 0; i < a.size(); i += 3) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c]));
      if (d > worst) worst = d;
    }
    result.differingPixels += worst > 0;
    result.largeDifferences += worst > 2;
  }
  return result;
}

}  // namespace overlaytest
