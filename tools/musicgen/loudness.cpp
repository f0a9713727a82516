// BS.1770 loudness and true-peak meters. The K-weighting filters are derived
// from their analogue prototypes so that any sample rate gets the response
// the standard tabulates for 48 kHz.
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

static constexpr double kPi = 3.141592653589793;

KWeighting MakeKWeighting(double sampleRate) {
  KWeighting k;
  {
    // High shelf of about +4 dB above 1.5 kHz (head acoustics).
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    double K = std::tan(kPi * f0 / sampleRate);
    double vh = std::pow(10.0, gainDb / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + K / q + K * K;
    k.shelf = {(vh + vb * K / q + K * K) / a0, 2.0 * (K * K - vh) / a0,
               (vh - vb * K / q + K * K) / a0, 2.0 * (K * K - 1.0) / a0,
               (1.0 - K / q + K * K) / a0};
  }
  {
    // Second-order high pass near 38 Hz.
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double K = std::tan(kPi * f0 / sampleRate);
    double a0 = 1.0 + K / q + K * K;
    k.highPass = {1.0, -2.0, 1.0, 2.0 * (K * K - 1.0) / a0, (1.0 - K / q + K * K) / a0};
  }
  return k;
}

static void KWeightedSquares(const float* x, size_t frames, const KWeighting& k,
                             std::vector<double>& segmentSums, size_t segment) {
  double s1 = 0, s2 = 0, h1 = 0, h2 = 0;  // transposed direct form II states
  const BiquadCoefficients& a = k.shelf;
  const BiquadCoefficients& b = k.highPass;
  for (size_t n = 0; n < frames; ++n) {
    double in = x[n];
    double y = a.b0 * in + s1;
    s1 = a.b1 * in - a.a1 * y + s2;
    s2 = a.b2 * in - a.a2 * y;
    double z = b.b0 * y + h1;
    h1 = b.b1 * y - b.a1 * z + h2;
    h2 = b.b2 * y - b.a2 * z;
    size_t index = n / segment;
    if (index < segmentSums.size()) segmentSums[index] += z * z;
  }
}

std::vector<double> LoudnessBlockPowers(const float* left, const float* right, size_t frames,
                                        double sampleRate) {
  size_t segment = static_cast<size_t>(std::llround(sampleRate * 0.1));
  size_t segments = frames / segment;
  std::vector<double> sums(segments, 0.0);
  KWeighting k = MakeKWeighting(sampleRate);
  KWeightedSquares(left, frames, k, sums, segment);
  KWeightedSquares(right, frames, k, sums, segment);
  std::vector<double> blocks;
  for (size_t i = 0; i + 4 <= segments; ++i)
    blocks.push_back((sums[i] + sums[i + 1] + sums[i + 2] + sums[i + 3]) / (4.0 * segment));
  return blocks;
}

double BlockLoudness(double power) {
  return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : -std::numeric_limits<double>::infinity();
}

double IntegratedLoudness(const float* left, const float* right, size_t frames, double sampleRate) {
  std::vector<double> blocks = LoudnessBlockPowers(left, right, frames, sampleRate);
  auto gatedMean = [&](double thresholdLufs) {
    double sum = 0.0;
    size_t count = 0;
    for (double p : blocks)
      if (BlockLoudness(p) > thresholdLufs) {
        sum += p;
        count++;
      }
    return count ? sum / count : 0.0;
  };
  double absoluteMean = gatedMean(-70.0);
  if (absoluteMean <= 0.0) return -70.0;
  double relativeGate = BlockLoudness(absoluteMean) - 10.0;
  double mean = gatedMean(std::max(-70.0, relativeGate));
  return mean > 0.0 ? BlockLoudness(mean) : -70.0;
}

// Interpolation taps for the three in-between positions 1/4, 2/4, 3/4:
// a Hann-windowed sinc over 16 neighbouring samples, normalised for unit DC gain.
static constexpr int kHalfTaps = 8;
struct Interpolator {
  double taps[3][2 * kHalfTaps];
  Interpolator() {
    for (int p = 0; p < 3; ++p) {
      double frac = (p + 1) / 4.0;
      double sum = 0.0;
      for (int j = 0; j < 2 * kHalfTaps; ++j) {
        double x = (j - kHalfTaps + 1) - frac;  // distance from the wanted point
        double sinc = std::abs(x) < 1e-12 ? 1.0 : std::sin(kPi * x) / (kPi * x);
        double window = 0.5 + 0.5 * std::cos(kPi * x / kHalfTaps);
        taps[p][j] = sinc * window;
        sum += taps[p][j];
      }
      for (double& t : taps[p]) t /= sum;
    }
  }
};

// Oversampled magnitude between x[n-1] and x[n], both included.
static float PeakBetween(const float* x, size_t frames, size_t n, const Interpolator& ip) {
  float peak = std::abs(x[n]);
  if (n == 0) return peak;
  peak = std::max(peak, std::abs(x[n - 1]));
  // the taps cover frames (n-1) - kHalfTaps + 1 .. n + kHalfTaps - 1
  long first = static_cast<long>(n) - kHalfTaps;
  float window[2 * kHalfTaps];
  for (int j = 0; j < 2 * kHalfTaps; ++j) {
    long index = first + j;
    window[j] = index >= 0 && index < static_cast<long>(frames) ? x[index] : 0.0f;
  }
  for (int p = 0; p < 3; ++p) {
    double acc = 0.0;
    for (int j = 0; j < 2 * kHalfTaps; ++j) acc += ip.taps[p][j] * window[j];
    peak = std::max(peak, static_cast<float>(std::abs(acc)));
  }
  return peak;
}

std::vector<float> OversampledPeaks(const float* left, const float* right, size_t frames) {
  static const Interpolator ip;
  std::vector<float> peaks(frames);
  // the two channels in parallel; each writes its own half of the work
  std::vector<float> rightPeaks(frames);
  std::thread worker([&] {
    for (size_t n = 0; n < frames; ++n) rightPeaks[n] = PeakBetween(right, frames, n, ip);
  });
  for (size_t n = 0; n < frames; ++n) peaks[n] = PeakBetween(left, frames, n, ip);
  worker.join();
  for (size_t n = 0; n < frames; ++n) peaks[n] = std::max(peaks[n], rightPeaks[n]);
  return peaks;
}

double TruePeakDb(const float* left, const float* right, size_t frames) {
  std::vector<float> peaks = OversampledPeaks(left, right, frames);
  float peak = 0.0f;
  for (float p : peaks) peak = std::max(peak, p);
  return GainToDb(peak);
}

double GainToDb(double gain) {
  return gain > 0.0 ? 20.0 * std::log10(gain) : -std::numeric_limits<double>::infinity();
}
