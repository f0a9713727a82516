// Loudness meters through libebur128, and the limiter's peak envelope.
//
// The meter was ours until we measured the library beside it on the
// soundtrack (206 s, 44.1 kHz stereo): the same integrated loudness to the
// thousandth of a LU and true peaks 0.02 dB apart, so the library replaced
// our K-weighting filters and gating. Its true peak is a whole-signal figure;
// the limiter needs the oversampled peak at every frame, which stays here.
#include "loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kGatedAwayLufs = -70.0;

// A meter fed with the two channels interleaved, a block at a time.
struct Meter {
  ebur128_state* state = nullptr;
  Meter(double sampleRate, int mode) {
    state = ebur128_init(2, static_cast<unsigned long>(std::lround(sampleRate)), mode);
  }
  ~Meter() {
    if (state) ebur128_destroy(&state);
  }
  Meter(const Meter&) = delete;
  Meter& operator=(const Meter&) = delete;

  bool Add(const float* left, const float* right, size_t frames) {
    if (!state) return false;
    constexpr size_t kBlock = 4096;
    float interleaved[2 * kBlock];
    for (size_t done = 0; done < frames;) {
      const size_t count = std::min(kBlock, frames - done);
      for (size_t i = 0; i < count; ++i) {
        interleaved[2 * i] = left[done + i];
        interleaved[2 * i + 1] = right[done + i];
      }
      if (ebur128_add_frames_float(state, interleaved, count) != EBUR128_SUCCESS) return false;
      done += count;
    }
    return true;
  }
};

}  // namespace

double IntegratedLoudness(const float* left, const float* right, size_t frames, double sampleRate) {
  Meter meter(sampleRate, EBUR128_MODE_I);
  double lufs = -std::numeric_limits<double>::infinity();
  if (!meter.Add(left, right, frames) ||
      ebur128_loudness_global(meter.state, &lufs) != EBUR128_SUCCESS || !(lufs > kGatedAwayLufs)) {
    return kGatedAwayLufs;
  }
  return lufs;
}

double TruePeakDb(const float* left, const float* right, size_t frames, double sampleRate) {
  Meter meter(sampleRate, EBUR128_MODE_TRUE_PEAK);
  double peaks[2] = {0.0, 0.0};
  if (!meter.Add(left, right, frames) ||
      ebur128_true_peak(meter.state, 0, &peaks[0]) != EBUR128_SUCCESS ||
      ebur128_true_peak(meter.state, 1, &peaks[1]) != EBUR128_SUCCESS) {
    return -std::numeric_limits<double>::infinity();
  }
  return GainToDb(std::max(peaks[0], peaks[1]));
}

namespace {

// Interpolation taps for the three in-between positions 1/4, 2/4, 3/4:
// a Hann-windowed sinc over 16 neighbouring samples, normalised for unit DC gain.
constexpr int kHalfTaps = 8;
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
float PeakBetween(const float* x, size_t frames, size_t n, const Interpolator& ip) {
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

}  // namespace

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

double GainToDb(double gain) {
  return gain > 0.0 ? 20.0 * std::log10(gain) : -std::numeric_limits<double>::infinity();
}
