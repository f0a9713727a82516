// Loudness and peak measurement. Integrated loudness (ITU-R BS.1770 with the
// EBU R128 gates) and true peak come from libebur128, the reference
// implementation every free player and editor uses; the per-sample peak
// envelope the limiter looks ahead on is ours, since the library reports
// only whole-signal peaks. Input is two planar channels.
#pragma once
#include <cstddef>
#include <vector>

// Integrated loudness in LUFS; -70 when everything is gated away (silence),
// so that a gain computed from it stays finite.
double IntegratedLoudness(const float* left, const float* right, size_t frames, double sampleRate);

// Largest magnitude of the oversampled signal of either channel, in dBTP
// (dB re full scale).
double TruePeakDb(const float* left, const float* right, size_t frames, double sampleRate);

// Per frame n: the largest 4x-oversampled magnitude of either channel between
// frames n - 1 and n (both ends included). Used by the limiter.
std::vector<float> OversampledPeaks(const float* left, const float* right, size_t frames);

double GainToDb(double gain);
