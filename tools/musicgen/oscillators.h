// Band-limited oscillators (PolyBLEP saw and square), a sine and a seeded
// white-noise source. Phases run in cycles [0, 1); frequencies are in Hz.
#pragma once
#include <cmath>
#include <cstdint>

constexpr double kSampleRate = 44100.0;
constexpr double kTwoPi = 6.283185307179586;

// Polynomial correction for a unit step at phase 0; dt is the phase step per sample.
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

struct SawOsc {
  double phase = 0.0;
  double Next(double freq) {
    double dt = freq / kSampleRate;
    double value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return value;
  }
};

struct SquareOsc {
  double phase = 0.0;
  double Next(double freq, double width = 0.5) {
    double dt = freq / kSampleRate;
    double value = phase < width ? 1.0 : -1.0;
    value += PolyBlep(phase, dt);
    double shifted = phase - width + (phase < width ? 1.0 : 0.0);
    value -= PolyBlep(shifted, dt);
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return value;
  }
};

struct SineOsc {
  double phase = 0.0;
  double Next(double freq) {
    double value = std::sin(kTwoPi * phase);
    phase += freq / kSampleRate;
    if (phase >= 1.0) phase -= std::floor(phase);
    return value;
  }
};

// xorshift32 white noise in [-1, 1); the seed fixes the sequence.
struct NoiseGen {
  uint32_t state;
  explicit NoiseGen(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state >> 8) * (2.0 / 16777216.0) - 1.0;
  }
};

inline double MidiToHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }
