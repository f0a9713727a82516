// Spectrogram picture: 4096-point spectra, one column per time step, rows
// spaced logarithmically from 30 Hz to 20 kHz, coloured from black through
// purple and orange to pale yellow over a 90 dB range. Marks are drawn as
// short white ticks along the top and bottom edges.
#include "spectrogram.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "spectrum.h"

// Scaling v by 4 picks one of four segments and the position inside it, so v = 0.6 gives 2.4,
// segment 2 at fraction 0.4, and red = 200 + (250 − 200) × 0.4 = 220.
static void Palette(double v, unsigned char* rgb) {
  // piecewise-linear ramp through dark purple, red-orange and pale yellow
  static const double kStops[5][3] = {
      {0, 0, 0}, {60, 10, 110}, {200, 40, 80}, {250, 150, 30}, {255, 250, 200}};
  v = std::clamp(v, 0.0, 1.0) * 4.0;
  // Capping the index at 3 keeps i + 1 inside the table when v is exactly 1; that case yields
  // segment 3 at fraction 1, the last stop exactly.
  int i = std::min(3, static_cast<int>(v));
  double f = v - i;
  for (int c = 0; c < 3; ++c)
    rgb[c] = static_cast<unsigned char>(kStops[i][c] + (kStops[i + 1][c] - kStops[i][c]) * f);
}

bool WriteSpectrogramPng(const std::string& path, const std::vector<float>& mono, double sampleRate,
                         const std::vector<double>& markSeconds, int width, int height) {
  // Fft is radix-2, so this must stay a power of two; PowerSpectrum then returns fftSize/2 + 1 =
  // 2049 bins, indices 0..2048, which is why the bin clamps below stop at fftSize/2.
  const int fftSize = 4096;
  std::vector<unsigned char> image(static_cast<size_t>(width) * height * 3, 0);
  const double seconds = mono.size() / sampleRate;
  const double lowHz = 30.0, highHz = 20000.0;
  for (int x = 0; x < width; ++x) {
    // Each column analyses the centre of its own time slice; the frame starts half a window
    // earlier, and PowerSpectrum reads samples before the start or past the end as zero.
    long centre = static_cast<long>((x + 0.5) / width * mono.size());
    std::vector<double> power = PowerSpectrum(mono, centre - fftSize / 2, fftSize);
    for (int y = 0; y < height; ++y) {
      // Row edges are spaced geometrically, so every row spans the same frequency ratio; with
      // height 480, row 0 runs from 30 Hz to about 30.4 Hz.
      double f0 = lowHz * std::pow(highHz / lowHz, static_cast<double>(y) / height);
      double f1 = lowHz * std::pow(highHz / lowHz, static_cast<double>(y + 1) / height);
      // A frequency maps to bin f × N / sampleRate; at 44100 Hz, 30 Hz gives 2.79, truncated to
      // bin 2. Clamping b1 to at least b0 makes the loop read at least one bin, so narrow low rows
      // repeat a bin instead of going empty.
      int b0 = std::clamp(static_cast<int>(f0 * fftSize / sampleRate), 0, fftSize / 2);
      int b1 = std::clamp(static_cast<int>(f1 * fftSize / sampleRate), b0, fftSize / 2);
      double p = 0.0;
      for (int b = b0; b <= b1; ++b) p = std::max(p, power[b]);
      // full-scale sine through a Hann window peaks at (N/4)^2
      double db = 10.0 * std::log10(p / (fftSize * fftSize / 16.0) + 1e-20);
      // Rows are stored top first, so row y is flipped to put low frequencies at the bottom.
      unsigned char* pixel = &image[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
      // Maps −90 dB to 0 (black) and 0 dB to 1 (pale yellow); anything louder or quieter is
      // clamped.
      Palette((db + 90.0) / 90.0, pixel);
    }
  }
  for (double mark : markSeconds) {
    int x = static_cast<int>(mark / seconds * width);
    if (x < 0 || x >= width) continue;
    for (int y = 0; y < height; ++y) {
      // Only the top 12 and bottom 12 rows are painted, so the picture between the ticks stays
      // visible; at height 24 or less the whole column turns white.
      if (y >= 12 && y < height - 12) continue;
      unsigned char* pixel = &image[(static_cast<size_t>(y) * width + x) * 3];
      pixel[0] = pixel[1] = pixel[2] = 255;
    }
  }

  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "musicgen: cannot write %s\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng longjmps back here on any later encoding error, so creation failures and encoding
  // failures share one cleanup path.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::fprintf(stderr, "musicgen: PNG encoding failed for %s\n", path.c_str());
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &image[static_cast<size_t>(y) * width * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data is only flushed at close, so a failing fclose is also reported as failure.
  return std::fclose(file) == 0;
}
