// Hash-based noise: gradients and feature points come from integer hashes of
// the lattice coordinates, wrapped by the period so that the fields tile.
#include "tools/imagegen/noise.h"

#include <cmath>

// Xor-shifts and odd multiplies spread each input bit over the whole word, so neighbouring lattice
// indices give unrelated outputs.
uint32_t Hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// The seed is hashed innermost, then folded into b, then into a; negative coordinates convert to
// uint32_t modulo 2^32.
uint32_t Hash3(int32_t a, int32_t b, uint32_t seed) {
  return Hash32(uint32_t(a) * 0x8DA6B343u ^
                Hash32(uint32_t(b) * 0xD8163841u ^ Hash32(seed + 0x9E3779B9u)));
}

// Takes the top 24 bits times 2^-24, giving a value in [0, 1) that is exact in a float.
float HashUnit(int32_t a, int32_t b, uint32_t seed) {
  return float(Hash3(a, b, seed) >> 8) * (1.0f / 16777216.0f);
}

// The & 31 keeps the left shift below 32 when rot is 0.
uint32_t RandomStream::Next() {
  state = state * 6364136223846793005ull + 1442695040888963407ull;
  const uint32_t xorshifted = uint32_t(((state >> 18u) ^ state) >> 27u);
  const uint32_t rot = uint32_t(state >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float RandomStream::Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
float RandomStream::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
int RandomStream::Below(int n) { return int(Next() % uint32_t(n)); }

// Handles negatives, since % keeps the dividend's sign: Wrap(-1, 4) is -1 + 4 = 3. A period of
// zero or less disables wrapping.
static int Wrap(int i, int period) {
  if (period <= 0) return i;
  const int m = i % period;
  return m < 0 ? m + period : m;
}

// 256 unit gradients evenly round the circle, computed once.
struct GradientTable {
  float x[256], y[256];
  GradientTable() {
    for (int i = 0; i < 256; ++i) {
      const double a = 6.283185307179586 * (i + 0.5) / 256.0;
      x[i] = float(std::cos(a));
      y[i] = float(std::sin(a));
    }
  }
};
const GradientTable kGradients;

static float Grad(int ix, int iy, int period, uint32_t seed, float dx, float dy) {
  // The top 8 bits index all 256 gradients. Wrapping first gives corners a period apart the same
  // gradient, which is what makes the field tile.
  const uint32_t h = Hash3(Wrap(ix, period), Wrap(iy, period), seed) >> 24;
  return kGradients.x[h] * dx + kGradients.y[h] * dy;
}

// Quintic ease with zero slope and curvature at 0 and 1, so neighbouring cells join smoothly;
// Fade(0.5) = 0.5.
static float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float GradientNoise(float x, float y, int period, uint32_t seed) {
  // floor keeps negative coordinates right: x = -0.25 gives ix = -1 and dx = 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  const float dx = x - fx, dy = y - fy;
  const float n00 = Grad(ix, iy, period, seed, dx, dy);
  const float n10 = Grad(ix + 1, iy, period, seed, dx - 1, dy);
  const float n01 = Grad(ix, iy + 1, period, seed, dx, dy - 1);
  const float n11 = Grad(ix + 1, iy + 1, period, seed, dx - 1, dy - 1);
  const float u = Fade(dx), v = Fade(dy);
  const float a = n00 + (n10 - n00) * u, b = n01 + (n11 - n01) * u;
  return (a + (b - a) * v) * 1.41421356f;
}

// Dividing by the summed amplitudes keeps the range of one octave: gain 0.5 over 3 octaves gives
// norm 1.75. The period doubles with the frequency, so every octave tiles over the same base area.
// octaves must be at least 1, since norm is the divisor.
float Fbm(float x, float y, int period, int octaves, uint32_t seed, float gain) {
  float sum = 0, amplitude = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * GradientNoise(x, y, period, seed + uint32_t(o) * 1013u);
    norm += amplitude;
    amplitude *= gain;
    x *= 2;
    y *= 2;
    if (period > 0) period *= 2;
  }
  return sum / norm;
}

float RidgedFbm(float x, float y, int period, int octaves, uint32_t seed) {
  float sum = 0, amplitude = 1, norm = 0, weight = 1;
  for (int o = 0; o < octaves; ++o) {
    float n = 1.0f - std::fabs(GradientNoise(x, y, period, seed + uint32_t(o) * 7919u));
    // Squaring sharpens the crease, and weighting by the previous octave (capped at 1) puts fine
    // detail mainly on the coarse ridges.
    n *= n * weight;
    weight = n < 1 ? n : 1;
    sum += amplitude * n;
    norm += amplitude;
    amplitude *= 0.5f;
    x *= 2;
    y *= 2;
    if (period > 0) period *= 2;
  }
  return sum / norm;
}

WorleyResult Worley(float x, float y, int period, uint32_t seed) {
  const int cx = int(std::floor(x)), cy = int(std::floor(y));
  // The sentinels let the first cell fill f1; f2 takes real distances as later cells arrive.
  WorleyResult r{1e9f, 1e9f, 0};
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      const int gx = cx + i, gy = cy + j;
      // The hash uses the wrapped cell, but the point sits at the unwrapped gx, gy, so distances
      // stay continuous across the tile edge.
      const uint32_t h = Hash3(Wrap(gx, period), Wrap(gy, period), seed);
      const float px = gx + float(h & 0xFFFF) / 65536.0f;
      const float py = gy + float(h >> 16) / 65536.0f;
      const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
      if (d < r.f1) {
        r.f2 = r.f1;
        r.f1 = d;
        r.id = h;
      } else if (d < r.f2) {
        r.f2 = d;
      }
    }
  }
  return r;
}
