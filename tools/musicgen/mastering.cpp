// Mastering. The limiter works offline: it knows every oversampled peak in
// advance, takes the smallest gain any peak within the look-ahead needs, lets
// it recover with a release time, and smooths the result with a moving average
// no wider than the look-ahead, so the gain is already down when a peak comes.
#include "mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "filters.h"
#include "loudness.h"
#include "oscillators.h"

static constexpr size_t kLookAhead = 220;  // 5 ms
static constexpr double kReleaseSeconds = 0.15;

static std::vector<float> LimiterGains(const std::vector<float>& peaks, double gain,
                                       double ceiling) {
  const size_t frames = peaks.size();
  std::vector<float> need(frames);
  for (size_t n = 0; n < frames; ++n) {
    double p = peaks[n] * gain;
    need[n] = static_cast<float>(p > ceiling ? ceiling / p : 1.0);
  }
  // sliding minimum over [n - L, n + L]
  std::vector<float> held(frames);
  std::deque<size_t> window;
  size_t next = 0;
  for (size_t n = 0; n < frames; ++n) {
    size_t hi = std::min(frames - 1, n + kLookAhead);
    for (; next <= hi; ++next) {
      while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
      window.push_back(next);
    }
    while (window.front() + kLookAhead < n) window.pop_front();
    held[n] = need[window.front()];
  }
  // exponential recovery towards unity
  const double recover = 1.0 - std::exp(-1.0 / (kReleaseSeconds * kSampleRate));
  double level = 1.0;
  for (size_t n = 0; n < frames; ++n) {
    level = std::min<double>(held[n], level + (1.0 - level) * recover);
    held[n] = static_cast<float>(level);
  }
  // moving average of radius L/2
  const long radius = kLookAhead / 2;
  std::vector<float> smooth(frames);
  double sum = 0.0;
  long count = 0;
  for (long n = -radius; n < static_cast<long>(frames); ++n) {
    long add = n + radius, remove = n - radius - 1;
    if (add < static_cast<long>(frames)) {
      sum += held[add];
      count++;
    }
    if (remove >= 0) {
      sum -= held[remove];
      count--;
    }
    if (n >= 0) smooth[n] = static_cast<float>(sum / count);
  }
  return smooth;
}

MasterReport MasterMix(StereoBuffer& mix, const MasterSettings& settings) {
  const size_t frames = mix.Frames();
  Biquad rumbleL = MakeHighPass(25.0, 0.707, kSampleRate), rumbleR = rumbleL;
  Biquad airL = MakeHighShelf(8000.0, settings.airDb, kSampleRate), airR = airL;
  const double fadeStart = settings.fadeStartSeconds * kSampleRate;
  const double fadeEnd = settings.fadeEndSeconds * kSampleRate;
  const double fadeIn = 0.003 * kSampleRate;
  for (size_t n = 0; n < frames; ++n) {
    double g = std::min(1.0, n / fadeIn);
    if (n >= fadeEnd)
      g = 0.0;
    else if (n > fadeStart)
      g *= 0.5 + 0.5 * std::cos(3.141592653589793 * (n - fadeStart) / (fadeEnd - fadeStart));
    mix.left[n] = static_cast<float>(airL.Process(rumbleL.Process(mix.left[n])) * g);
    mix.right[n] = static_cast<float>(airR.Process(rumbleR.Process(mix.right[n])) * g);
  }

  MasterReport report;
  std::vector<float> peaks = OversampledPeaks(mix.left.data(), mix.right.data(), frames);
  const double ceiling = std::pow(10.0, settings.ceilingDbTp / 20.0);
  double gainDb = settings.targetLufs -
                  IntegratedLoudness(mix.left.data(), mix.right.data(), frames, kSampleRate);
  StereoBuffer out(frames);
  std::vector<float> gains;
  // The limiter takes off a little loudness, so aim again a few times.
  for (int attempt = 0; attempt < 4; ++attempt) {
    double gain = std::pow(10.0, gainDb / 20.0);
    gains = LimiterGains(peaks, gain, ceiling);
    for (size_t n = 0; n < frames; ++n) {
      out.left[n] = static_cast<float>(mix.left[n] * gain * gains[n]);
      out.right[n] = static_cast<float>(mix.right[n] * gain * gains[n]);
    }
    report.gainDb = gainDb;
    report.loudnessLufs =
        IntegratedLoudness(out.left.data(), out.right.data(), frames, kSampleRate);
    double miss = settings.targetLufs - report.loudnessLufs;
    if (std::abs(miss) < 0.05) break;
    gainDb += miss;
  }
  float deepest = 1.0f;
  size_t limited = 0;
  for (float g : gains) {
    deepest = std::min(deepest, g);
    if (g < 0.891f) limited++;
  }
  report.limitedPercent = 100.0 * limited / std::max<size_t>(1, frames);
  report.maxReductionDb = GainToDb(deepest);
  mix = std::move(out);
  return report;
}
