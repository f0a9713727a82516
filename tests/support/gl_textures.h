// Small textures made in place for the GL tests and benchmarks, and textures
// read back as GL holds them. Texels are tightly packed rows, bottom row
// first (GL's order); the pixel-store alignment is left as it was found.
#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <vector>

namespace gltest {

// Puts width x height texels, GL_RGB or GL_RGBA, into level 0 of the bound
// texture (internal format GL_RGB8 or GL_RGBA8).
inline void UploadTexels(int width, int height, GLenum format, const uint8_t* texels) {
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint internalFormat = format == GL_RGBA ? GL_RGBA8 : GL_RGB8;
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
               texels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

// A nearest-filtered, repeating texture. Nothing is left bound, so a test
// that checks what a drawing binds sees the drawing's own binding.
inline GLuint MakeTexture(int width, int height, GLenum format,
                          const std::vector<uint8_t>& texels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  UploadTexels(width, height, format, texels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return name;
}

inline GLuint MakeRgbTexture(int width, int height, const std::vector<uint8_t>& rgb) {
  return MakeTexture(width, height, GL_RGB, rgb);
}

inline GLuint MakeRgbaTexture(int width, int height, const std::vector<uint8_t>& rgba) {
  return MakeTexture(width, height, GL_RGBA, rgba);
}

inline GLuint MakeSolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return MakeRgbaTexture(1, 1, {r, g, b, a});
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
  return MakeRgbaTexture(kSize, kSize, rgba);
}

// Level 0 of a texture as GL holds it, GL_RGB or GL_RGBA, at the size GL
// gives it; the texture is left bound.
inline std::vector<uint8_t> ReadTexels(GLuint texture, GLenum format) {
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  std::vector<uint8_t> texels(static_cast<size_t>(width) * height * (format == GL_RGBA ? 4 : 3));
  GLint alignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, texels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  return texels;
}

}  // namespace gltest
