// Loudness and peak measurement: ITU-R BS.1770 K-weighting with the
// absolute (-70 LUFS) and relative (-10 LU) gates on 400 ms blocks, and true
// peak from 4x oversampling. Input is two planar channels at any sample rate.
#pragma once
#include <cstddef>
#include <vector>

struct BiquadCoefficients {
  double b0, b1, b2, a1, a2;  // a0 normalised to 1
};

// The two K-weighting stages (high shelf, then high pass) for a sample rate.
struct KWeighting {
  BiquadCoefficients shelf, highPass;
};
KWeighting MakeKWeighting(double sampleRate);

// Mean square of the K-weighted signal summed over both channels, per
// 400 ms block with 75 % overlap (block i starts at i * 100 ms).
std::vector<double> LoudnessBlockPowers(const float* left, const float* right, size_t frames,
                                        double sampleRate);

// Integrated loudness in LUFS; -70 or lower when everything is gated away.
double IntegratedLoudness(const float* left, const float* right, size_t frames, double sampleRate);

// Loudness in LUFS of one block power (mean square sum), -inf for silence.
double BlockLoudness(double power);

// Largest magnitude of the 4x-oversampled signal, in dBTP (dB re full scale).
double TruePeakDb(const float* left, const float* right, size_t frames);

// Per frame n: the largest oversampled magnitude of either channel between
// frames n - 1 and n (both ends included). Used by the limiter.
std::vector<float> OversampledPeaks(const float* left, const float* right, size_t frames);

double GainToDb(double gain);
