// Iterative radix-2 FFT and windowed power spectra.
#include "spectrum.h"

#include <cmath>

void Fft(std::vector<std::complex<double>>& data) {
  const size_t n = data.size();
  // Computes the bit-reversal permutation: j holds i with its bits reversed and is advanced by
  // adding one from the top bit, with the carry running downward. Swapping only when i < j makes
  // each pair swap once.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // Butterfly stages double the span each pass; the twiddle w is advanced by multiplying by step
  // instead of calling cos and sin for each k.
  for (size_t len = 2; len <= n; len <<= 1) {
    double angle = -2.0 * 3.141592653589793 / static_cast<double>(len);
    std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (size_t k = 0; k < len / 2; ++k) {
        std::complex<double> a = data[i + k], b = data[i + k + len / 2] * w;
        data[i + k] = a + b;
        data[i + k + len / 2] = a - b;
        w *= step;
      }
    }
  }
}

std::vector<double> PowerSpectrum(const std::vector<float>& mono, long start, int size) {
  std::vector<std::complex<double>> frame(size);
  for (int i = 0; i < size; ++i) {
    long at = start + i;
    double sample = at >= 0 && at < static_cast<long>(mono.size()) ? mono[at] : 0.0;
    // Periodic Hann window, dividing by size rather than size − 1.
    double window = 0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * i / size);
    frame[i] = sample * window;
  }
  Fft(frame);
  std::vector<double> power(size / 2 + 1);
  // For real input the upper bins mirror the lower ones, so only bins 0..size/2 are kept.
  for (int i = 0; i <= size / 2; ++i) power[i] = std::norm(frame[i]);
  return power;
}
