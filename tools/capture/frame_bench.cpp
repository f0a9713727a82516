// Per-slot frame-time table; see frame_bench.h.
#include "tools/capture/frame_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string Row(const char* label, const std::vector<double>& ms) {
  const double median = MedianOf(ms);
  const double slow = SlowestTenthOf(ms);
  char line[160];
  std::snprintf(line, sizeof line, "%5s %7zu %10.2f %7.1f %12.2f %7.1f\n", label, ms.size(), median,
                median > 0 ? 1000.0 / median : 0.0, slow, slow > 0 ? 1000.0 / slow : 0.0);
  return line;
}

}  // namespace

double MedianOf(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double SlowestTenthOf(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // Nearest rank: the smallest value that at least 90 % of frames do not exceed.
  const size_t rank = static_cast<size_t>(std::ceil(0.9 * static_cast<double>(values.size())));
  return values[std::max<size_t>(rank, 1) - 1];
}

std::string FormatBenchTable(const BenchTimes& times, const std::string& heading,
                             double startupSeconds, double peakMemoryMiB) {
  std::string text = heading + "\n";
  text += " slot  frames  median ms     fps  slowest 10%     fps\n";
  std::vector<double> all;
  for (int slot = 0; slot < 16; ++slot) {
    const std::vector<double>& ms = times.frameMs[slot];
    if (ms.empty()) continue;
    text += Row(std::to_string(slot).c_str(), ms);
    all.insert(all.end(), ms.begin(), ms.end());
  }
  text += Row("all", all);
  char tail[160];
  std::snprintf(tail, sizeof tail, "start-up %.2f s, peak memory %.1f MiB\n", startupSeconds,
                peakMemoryMiB);
  return text + tail;
}
