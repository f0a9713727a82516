// Raster helpers: sampling, separable blur, compositing and tone mapping.
#include "tools/imagegen/raster.h"

#include <algorithm>
#include <cmath>

// A NaN input fails both tests and is returned unchanged.
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

float SmoothStep(float edge0, float edge1, float v) {
  // Reversed edges (edge0 > edge1) give a falling step; the painters use this form for soft edges
  // that fade outwards.
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// Rec. 709 luma weights.
float Luminance(Rgb c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

static int WrapIndex(int i, int n) {
  // In C++ the % operator keeps the sign of the dividend, so -1 % 5 is -1, and adding n turns it
  // into 4.
  const int m = i % n;
  return m < 0 ? m + n : m;
}

static int EdgeIndex(int i, int n, Edge edge) {
  if (edge == Edge::Wrap) return WrapIndex(i, n);
  return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

float Plane::Fetch(int x, int y, Edge edge) const {
  return at(EdgeIndex(x, width, edge), EdgeIndex(y, height, edge));
}

float Plane::Sample(float x, float y, Edge edge) const {
  // Pixel centres lie at +0.5, so x = 3.5 gives x0 = 3 and tx = 0, which reads column 3 exactly.
  const float fx = x - 0.5f, fy = y - 0.5f;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  const float a = Fetch(x0, y0, edge), b = Fetch(x0 + 1, y0, edge);
  const float c = Fetch(x0, y0 + 1, edge), d = Fetch(x0 + 1, y0 + 1, edge);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

Rgb Image::Sample(float x, float y, Edge edge) const {
  const float fx = x - 0.5f, fy = y - 0.5f;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  auto fetch = [&](int xi, int yi) {
    return at(EdgeIndex(xi, width, edge), EdgeIndex(yi, height, edge));
  };
  const Rgb top = Mix(fetch(x0, y0), fetch(x0 + 1, y0), tx);
  const Rgb bottom = Mix(fetch(x0, y0 + 1), fetch(x0 + 1, y0 + 1), tx);
  return Mix(top, bottom, ty);
}

// One box pass of half-width r over a line of n values with the given stride,
// using a running sum; out-of-range taps are clamped or wrapped.
template <typename T>
static void BoxLine(T* line, int n, int stride, int r, Edge edge, std::vector<T>& scratch) {
  // The line is copied to scratch first because it is overwritten in place while the sum still
  // needs the original values.
  scratch.resize(n);
  for (int i = 0; i < n; ++i) scratch[i] = line[size_t(i) * stride];
  T sum{};
  for (int k = -r; k <= r; ++k) sum = sum + scratch[EdgeIndex(k, n, edge)];
  const float inv = 1.0f / float(2 * r + 1);
  for (int i = 0; i < n; ++i) {
    line[size_t(i) * stride] = sum * inv;
    // The window for output i covers i - r through i + r. After writing i, the sum gains tap i + r
    // + 1 and drops tap i - r.
    sum = sum + scratch[EdgeIndex(i + r + 1, n, edge)] - scratch[EdgeIndex(i - r, n, edge)];
  }
}

// Three box passes of suitable widths approximate a Gaussian of sigma = radius / 2.
static void BoxRadii(float radius, int radii[3]) {
  // Radius 6 gives sigma 3 and an ideal width of sqrt(37) ≈ 6.08, so r = 3 (a box of 7). Radius 0
  // gives r = 0, and the blur does nothing.
  const float sigma = std::max(radius * 0.5f, 0.3f);
  const float ideal = std::sqrt(12.0f * sigma * sigma / 3.0f + 1.0f);
  const int r = std::max(0, int(std::lround((ideal - 1.0f) * 0.5f)));
  radii[0] = radii[1] = radii[2] = r;
}

template <typename T>
static void BlurBuffer(std::vector<T>& data, int w, int h, float radius, Edge edge) {
  int radii[3];
  BoxRadii(radius, radii);
  std::vector<T> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    if (radii[pass] == 0) continue;
    // Rows first, then columns. Each column is walked with stride w.
    for (int y = 0; y < h; ++y) BoxLine(&data[size_t(y) * w], w, 1, radii[pass], edge, scratch);
    for (int x = 0; x < w; ++x) BoxLine(&data[x], h, w, radii[pass], edge, scratch);
  }
}

void BlurPlane(Plane& plane, float radius, Edge edge) {
  BlurBuffer(plane.values, plane.width, plane.height, radius, edge);
}

void BlurImage(Image& image, float radius, Edge edge) {
  BlurBuffer(image.pixels, image.width, image.height, radius, edge);
}

void AddTinted(Image& image, const Plane& coverage, Rgb colour, float gain) {
  // The coverage must have the same size as the image, because it is indexed by the same pixel
  // index.
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = image.pixels[i] + colour * (coverage.values[i] * gain);
}

void PaintOver(Image& image, const Plane& coverage, Rgb colour) {
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = Mix(image.pixels[i], colour, Clamp01(coverage.values[i]));
}

void ClampImage(Image& image) {
  for (Rgb& p : image.pixels) p = {Clamp01(p.r), Clamp01(p.g), Clamp01(p.b)};
}

static float Roll(float v, float knee) {
  // The curve is continuous with slope 1 at the knee. With knee 0.8, an input of 1.0 maps to about
  // 0.926 and an input of 2.0 maps to about 0.9995.
  if (v <= knee) return v;
  const float room = 1.0f - knee;
  return knee + room * (1.0f - std::exp(-(v - knee) / room));
}

void ToneMap(Image& image, float knee) {
  for (Rgb& p : image.pixels) p = {Roll(p.r, knee), Roll(p.g, knee), Roll(p.b, knee)};
}
