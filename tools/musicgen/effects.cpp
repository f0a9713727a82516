// Reverb: input diffusion through four all-passes, then eight damped delay
// lines mixed by a Hadamard matrix (energy-preserving, so the decay time is
// set by the per-line gains alone). Delay: two lines feeding each other.
#include "effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "filters.h"
#include "oscillators.h"

// Circular buffer whose Read returns the sample written exactly data.size() Writes earlier, so
// reading before writing in each frame gives a delay of the full length; a requested length of 0
// is raised to 1.
struct DelayLine {
  std::vector<double> data;
  size_t pos = 0;
  explicit DelayLine(size_t length) : data(std::max<size_t>(length, 1), 0.0) {}
  double Read() const { return data[pos]; }
  void Write(double value) {
    data[pos] = value;
    if (++pos == data.size()) pos = 0;
  }
};

// Schroeder all-pass: the sum v = x + g·d is fed back and d − g·v comes out, which passes every
// frequency at unit gain while smearing transients in time.
struct AllPass {
  DelayLine line;
  double gain;
  AllPass(size_t length, double g) : line(length), gain(g) {}
  double Process(double x) {
    double delayed = line.Read();
    double v = x + gain * delayed;
    line.Write(v);
    return delayed - gain * v;
  }
};

// In-place 8-point Hadamard transform scaled to keep energy.
static void Hadamard8(std::array<double, 8>& v) {
  // Three butterfly stages (span 1, 2, 4) build the unscaled transform, which lengthens a vector
  // by sqrt(8); a lone 1 in v[0] becomes eight 1s, and the scale below turns those into eight
  // 0.354s with unit energy.
  for (int span = 1; span < 8; span *= 2)
    for (int i = 0; i < 8; i += 2 * span)
      for (int j = i; j < i + span; ++j) {
        double a = v[j], b = v[j + span];
        v[j] = a + b;
        v[j + span] = a - b;
      }
  for (double& x : v) x *= 0.35355339059327373;  // 1/sqrt(8)
}

void ApplyReverb(StereoBuffer& io, double decaySeconds, double preDelaySeconds, double dampingHz) {
  static const size_t kLengths[8] = {1687, 1601, 2053, 2251, 1949, 2399, 2617, 2789};
  std::vector<DelayLine> lines;
  std::array<double, 8> gains{};
  for (int i = 0; i < 8; ++i) {
    lines.emplace_back(kLengths[i]);
    // Each line loses 60 dB·L/(decay·rate) per pass, so every path reaches 60 dB after
    // decaySeconds; L = 1687 at 44100 Hz with a 2 s decay gives 10^(−0.0574) ≈ 0.876.
    gains[i] = std::pow(10.0, -3.0 * kLengths[i] / (decaySeconds * kSampleRate));
  }
  std::array<OnePole, 8> damping{};
  double dampCoef = OnePole::Coefficient(dampingHz);
  AllPass diffuseL[2] = {AllPass(142, 0.6), AllPass(379, 0.6)};
  AllPass diffuseR[2] = {AllPass(107, 0.6), AllPass(277, 0.6)};
  // Pre-delay of floor(seconds·rate)+1 samples, because Read comes before Write in the loop.
  DelayLine preL(static_cast<size_t>(preDelaySeconds * kSampleRate) + 1);
  DelayLine preR(static_cast<size_t>(preDelaySeconds * kSampleRate) + 1);
  // The copy takes the same coefficients with an empty history; content below 120 Hz is kept out
  // of the tank.
  Biquad lowCutL = MakeHighPass(120.0, 0.7, kSampleRate), lowCutR = lowCutL;
  std::array<double, 8> state{};
  for (size_t n = 0; n < io.Frames(); ++n) {
    double inL = preL.Read(), inR = preR.Read();
    preL.Write(lowCutL.Process(io.left[n]));
    preR.Write(lowCutR.Process(io.right[n]));
    for (auto& ap : diffuseL) inL = ap.Process(inL);
    for (auto& ap : diffuseR) inR = ap.Process(inR);
    for (int i = 0; i < 8; ++i) state[i] = damping[i].Low(lines[i].Read(), dampCoef) * gains[i];
    // Outputs are tapped before mixing, left from the even lines and right from the odd ones, with
    // alternating signs.
    double outL = state[0] - state[2] + state[4] - state[6];
    double outR = state[1] - state[3] + state[5] - state[7];
    Hadamard8(state);
    // After the energy-preserving mix, even lines take the diffused left input and odd lines the
    // right, each at half level.
    for (int i = 0; i < 8; ++i) lines[i].Write(state[i] + (i % 2 == 0 ? inL : inR) * 0.5);
    io.left[n] = static_cast<float>(outL * 0.6);
    io.right[n] = static_cast<float>(outR * 0.6);
  }
}

void ApplyPingPongDelay(StereoBuffer& io, double delaySeconds, double feedback, double toneHz) {
  size_t length = static_cast<size_t>(delaySeconds * kSampleRate);
  DelayLine lineL(length), lineR(length);
  OnePole toneL, toneR;
  double coef = OnePole::Coefficient(toneHz);
  for (size_t n = 0; n < io.Frames(); ++n) {
    double echoL = lineL.Read(), echoR = lineR.Read();
    double input = 0.5 * (io.left[n] + io.right[n]);
    // The left line takes the mono input plus the right echo times feedback; the right line takes
    // the left echo unscaled, so each round trip costs one factor of feedback and two lowpass
    // passes.
    lineL.Write(toneL.Low(input + echoR * feedback, coef));
    lineR.Write(toneR.Low(echoL, coef));
    io.left[n] = static_cast<float>(echoL);
    io.right[n] = static_cast<float>(echoR);
  }
}

std::vector<float> KickDuckCurve(const std::vector<double>& kickTimes, size_t frames,
                                 double releaseSeconds) {
  std::vector<float> curve(frames, 0.0f);
  const double attackFrames = 0.004 * kSampleRate;
  // Per-frame multiplier that shrinks the level by a factor of e every releaseSeconds.
  const double release = std::exp(-1.0 / (releaseSeconds * kSampleRate));
  for (double time : kickTimes) {
    size_t start = static_cast<size_t>(std::llround(time * kSampleRate));
    double level = 1.0;
    for (size_t n = start; n < frames; ++n) {
      size_t k = n - start;
      double v = k < attackFrames ? k / attackFrames : level;
      if (k >= attackFrames) level *= release;
      if (v < 0.002) break;
      curve[n] = std::max(curve[n], static_cast<float>(v));
    }
  }
  return curve;
}
