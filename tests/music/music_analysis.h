// Analysis helpers for the soundtrack tests: band energies over time, onset
// strength and RMS levels.
#pragma once
#include <cstddef>
#include <vector>

// Energy in dB of ~third-octave bands (40 Hz .. 16 kHz) for 1024-sample
// frames every `hop` samples; result[frame][band].
std::vector<std::vector<double>> BandEnergiesDb(const std::vector<float>& mono, double sampleRate,
                                                int hop);

// Per frame: summed rise of the band energies against two frames earlier (dB).
std::vector<double> OnsetStrength(const std::vector<std::vector<double>>& bands);

// Mean band levels (dB) over the frames between two times.
std::vector<double> MeanBands(const std::vector<std::vector<double>>& bands, double sampleRate,
                              int hop, double from, double to);

// Root-mean-square difference of two band profiles, in dB.
double ProfileDistance(const std::vector<double>& a, const std::vector<double>& b);

// RMS level in dBFS of [from, to) seconds of a channel.
double RmsDb(const std::vector<float>& signal, double sampleRate, double from, double to);
