// Band energies from windowed FFT frames, onset strength as the positive
// spectral flux, and RMS levels.
#include "music_analysis.h"

#include <algorithm>
#include <cmath>

#include "spectrum.h"

static constexpr int kFrameSize = 1024;

std::vector<std::vector<double>> BandEnergiesDb(const std::vector<float>& mono, double sampleRate,
                                                int hop) {
  std::vector<int> edges;
  for (double f = 40.0; f < 16000.0; f *= 1.26)
    edges.push_back(static_cast<int>(f * kFrameSize / sampleRate));
  std::vector<std::vector<double>> out;
  for (long start = 0; start + kFrameSize <= static_cast<long>(mono.size()) + kFrameSize / 2;
       start += hop) {
    std::vector<double> power = PowerSpectrum(mono, start - kFrameSize / 2, kFrameSize);
    std::vector<double> bands;
    for (size_t b = 0; b + 1 < edges.size(); ++b) {
      double sum = 0.0;
      for (int k = edges[b]; k <= std::max(edges[b], edges[b + 1] - 1); ++k) sum += power[k];
      bands.push_back(10.0 * std::log10(sum + 1e-3));  // floor far below any audible level
    }
    out.push_back(bands);
  }
  return out;
}

std::vector<double> OnsetStrength(const std::vector<std::vector<double>>& bands) {
  std::vector<double> onset(bands.size(), 0.0);
  for (size_t i = 2; i < bands.size(); ++i)
    for (size_t b = 0; b < bands[i].size(); ++b)
      onset[i] += std::max(0.0, bands[i][b] - bands[i - 2][b]);
  return onset;
}

std::vector<double> MeanBands(const std::vector<std::vector<double>>& bands, double sampleRate,
                              int hop, double from, double to) {
  size_t first = static_cast<size_t>(std::max(0.0, from * sampleRate / hop));
  size_t last = std::min(bands.size(), static_cast<size_t>(std::max(0.0, to * sampleRate / hop)));
  std::vector<double> mean(bands.empty() ? 0 : bands[0].size(), 0.0);
  if (last <= first) return mean;
  for (size_t i = first; i < last; ++i)
    for (size_t b = 0; b < mean.size(); ++b) mean[b] += bands[i][b];
  for (double& m : mean) m /= static_cast<double>(last - first);
  return mean;
}

double ProfileDistance(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0.0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return a.empty() ? 0.0 : std::sqrt(sum / a.size());
}

double RmsDb(const std::vector<float>& signal, double sampleRate, double from, double to) {
  size_t a = static_cast<size_t>(std::max(0.0, from * sampleRate));
  size_t b = std::min(signal.size(), static_cast<size_t>(std::max(0.0, to * sampleRate)));
  if (b <= a) return -200.0;
  double sum = 0.0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(signal[i]) * signal[i];
  return 10.0 * std::log10(sum / (b - a) + 1e-20);
}
