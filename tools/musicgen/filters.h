// Filters used by the voices and effects: a zero-delay-feedback state-variable
// filter (low, band and high pass at once), a one-pole smoother and a biquad.
#pragma once
#include <algorithm>
#include <cmath>

struct SvfOutputs {
  double low, band, high;
};

// Topology-preserving state-variable filter; stable under fast cutoff sweeps.
// SetCutoff is cheap enough per block of samples, not per sample.
struct Svf {
  double ic1 = 0.0, ic2 = 0.0;
  double a1 = 1.0, a2 = 0.0, a3 = 0.0, k = 2.0;
  // resonance 0 (Q 0.5) .. just under 1 (self-oscillation)
  void SetCutoff(double cutoffHz, double resonance) {
    cutoffHz = std::clamp(cutoffHz, 10.0, 18000.0);
    double g = std::tan(3.141592653589793 * cutoffHz / 44100.0);
    k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.98);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  SvfOutputs Process(double input) {
    double v3 = input - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {v2, v1, input - k * v1 - v2};
  }
};

struct OnePole {
  double state = 0.0;
  // coefficient from a cutoff in Hz; lowpass output
  static double Coefficient(double cutoffHz) {
    return 1.0 - std::exp(-6.283185307179586 * cutoffHz / 44100.0);
  }
  double Low(double input, double coefficient) {
    state += coefficient * (input - state);
    return state;
  }
};

// Direct form I biquad with normalised coefficients (a0 = 1).
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Process(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
  void Reset() { x1 = x2 = y1 = y2 = 0.0; }
};

// Second-order Butterworth-style high pass (RBJ cookbook), used for DC and rumble.
inline Biquad MakeHighPass(double cutoffHz, double q, double sampleRate) {
  double w = 6.283185307179586 * cutoffHz / sampleRate;
  double alpha = std::sin(w) / (2.0 * q);
  double cw = std::cos(w);
  double a0 = 1.0 + alpha;
  Biquad bq;
  bq.b0 = (1.0 + cw) / 2.0 / a0;
  bq.b1 = -(1.0 + cw) / a0;
  bq.b2 = bq.b0;
  bq.a1 = -2.0 * cw / a0;
  bq.a2 = (1.0 - alpha) / a0;
  return bq;
}

// High shelf (RBJ cookbook, slope 1): `gainDb` above about `cornerHz`.
inline Biquad MakeHighShelf(double cornerHz, double gainDb, double sampleRate) {
  double a = std::pow(10.0, gainDb / 40.0);
  double w = 6.283185307179586 * cornerHz / sampleRate;
  double cw = std::cos(w), alpha = std::sin(w) / 2.0 * std::sqrt(2.0);
  double sa = 2.0 * std::sqrt(a) * alpha;
  double a0 = (a + 1) - (a - 1) * cw + sa;
  Biquad bq;
  bq.b0 = a * ((a + 1) + (a - 1) * cw + sa) / a0;
  bq.b1 = -2 * a * ((a - 1) + (a + 1) * cw) / a0;
  bq.b2 = a * ((a + 1) + (a - 1) * cw - sa) / a0;
  bq.a1 = 2 * ((a - 1) - (a + 1) * cw) / a0;
  bq.a2 = ((a + 1) - (a - 1) * cw - sa) / a0;
  return bq;
}
