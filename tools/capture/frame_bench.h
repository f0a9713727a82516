// Frame-time figures per scene slot for --bench: median and slowest tenth
// (the 90th percentile: one frame in ten takes at least this long), in
// milliseconds and as frames per second.
#pragma once
#include <string>
#include <vector>

struct BenchTimes {
  std::vector<double> frameMs[16];  // per scene slot
};

// Median and 90th percentile of the values (0 for none).
double MedianOf(std::vector<double> values);
double SlowestTenthOf(std::vector<double> values);

std::string FormatBenchTable(const BenchTimes& times, const std::string& heading,
                             double startupSeconds, double peakMemoryMiB);
