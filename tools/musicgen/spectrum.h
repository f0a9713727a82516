// Short-time spectra for analysis: a radix-2 FFT and a helper that gives the
// Hann-windowed power spectrum of a mono frame.
#pragma once
#include <complex>
#include <vector>

// In-place FFT; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& data);

// Power (|X|^2) of bins 0 .. size/2 of a Hann-windowed frame starting at
// `start` in `mono`; samples outside the signal count as zero.
std::vector<double> PowerSpectrum(const std::vector<float>& mono, long start, int size);
