// Float raster types the painters work in: a single-channel Plane (coverage,
// height, masks) and an RGB Image with an optional alpha plane. Coordinates
// are top-down (y = 0 is the picture's top row); the TGA writer turns them
// into bottom-left-origin files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(float s, Rgb a) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
// Colour from 0..255 components, for palettes written the usual way.
inline Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
}

enum class Edge { Clamp, Wrap };

struct Plane {
  int width = 0, height = 0;
  std::vector<float> values;

  Plane() = default;
  Plane(int w, int h, float fill = 0.0f) : width(w), height(h), values(size_t(w) * h, fill) {}
  float& at(int x, int y) { return values[size_t(y) * width + x]; }
  float at(int x, int y) const { return values[size_t(y) * width + x]; }
  // Value at integer coordinates outside the plane, clamped or wrapped.
  float Fetch(int x, int y, Edge edge) const;
  // Bilinear sample at pixel-centre coordinates (x + 0.5 is the centre of column x).
  float Sample(float x, float y, Edge edge) const;
};

struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Plane alpha;  // empty for 24-bit images; written as the fourth channel otherwise

  Image() = default;
  Image(int w, int h, Rgb fill = {}) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  Rgb& at(int x, int y) { return pixels[size_t(y) * width + x]; }
  const Rgb& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
  bool HasAlpha() const { return !alpha.values.empty(); }
  Rgb Sample(float x, float y, Edge edge) const;
};

// Approximate Gaussian blur (three box passes per axis) of the given radius in pixels.
void BlurPlane(Plane& plane, float radius, Edge edge);
void BlurImage(Image& image, float radius, Edge edge);

// Adds colour × coverage into the image (light on light).
void AddTinted(Image& image, const Plane& coverage, Rgb colour, float gain = 1.0f);
// Paints colour over the image with the coverage as opacity.
void PaintOver(Image& image, const Plane& coverage, Rgb colour);

// Clamps every channel to 0..1.
void ClampImage(Image& image);
// Soft highlight roll-off: values above knee approach 1 instead of clipping hard.
void ToneMap(Image& image, float knee = 0.8f);

float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float v);
float Luminance(Rgb c);
