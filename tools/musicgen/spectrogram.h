// Writes a spectrogram of a whole piece as a PNG: time left to right, a
// logarithmic frequency axis bottom to top, with tick marks at given times.
#pragma once
#include <string>
#include <vector>

// Returns false (and says why on stderr) when the file cannot be written.
bool WriteSpectrogramPng(const std::string& path, const std::vector<float>& mono, double sampleRate,
                         const std::vector<double>& markSeconds, int width = 1600,
                         int height = 480);
