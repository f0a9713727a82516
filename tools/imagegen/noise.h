// Deterministic noise for the painters: an integer hash and a small random
// stream, gradient noise and fBm that tile with a whole-number period, and
// Worley (cellular) distances. Same seed, same numbers, on every machine.
#pragma once
#include <cstdint>

uint32_t Hash32(uint32_t x);
uint32_t Hash3(int32_t a, int32_t b, uint32_t seed);
// Uniform 0..1 from a hash.
float HashUnit(int32_t a, int32_t b, uint32_t seed);

// A small sequential generator for placing things (stars, digits, flakes).
struct RandomStream {
  uint64_t state;
  explicit RandomStream(uint64_t seed)
      : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint32_t Next();
  float Unit();                     // 0..1
  float Range(float lo, float hi);  // lo..hi
  int Below(int n);                 // 0..n-1
};

// Gradient noise in about -1..1 at (x, y); repeats every `period` units in x
// and y when period > 0.
float GradientNoise(float x, float y, int period, uint32_t seed);
// Sum of octaves of gradient noise; each octave doubles the frequency and
// scales the amplitude by gain. Tiles with the base period. Result about -1..1.
float Fbm(float x, float y, int period, int octaves, uint32_t seed, float gain = 0.5f);
// Ridged variant (sharp creases), about 0..1.
float RidgedFbm(float x, float y, int period, int octaves, uint32_t seed);

struct WorleyResult {
  float f1;     // distance to the nearest feature point (cell units)
  float f2;     // distance to the second nearest
  uint32_t id;  // hash of the nearest point's cell, for per-cell colour
};
// Cellular noise with one feature point per unit cell; tiles with `period`.
WorleyResult Worley(float x, float y, int period, uint32_t seed);
