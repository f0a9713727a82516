// Bilinear picture scaling on the CPU; see picture_scaler.h.
//
// Horizontal first: each source row a destination row needs is widened once
// (two per destination row at most, and upscaling reuses them), then every
// destination row is a straight blend of two widened rows, a loop the
// compiler vectorises. Weights are 8-bit fractions (0..256). Every row is
// computed on its own, so the rows can be shared between threads.
#include "platform/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>

namespace platform {
namespace {

struct Tap {
  int first;       // index of the left (or lower) sample
  int second;      // the next one, clamped at the edge
  uint32_t weight; // of the second sample, 0..256
};

// Where destination pixel i (of `to`) samples a row or column of `from`.
std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(to);
  for (int i = 0; i < to; ++i) {
    const double u = (i + 0.5) * from / to - 0.5;
    const double floorU = std::floor(u);
    int first = static_cast<int>(floorU);
    uint32_t weight = static_cast<uint32_t>(std::lround((u - floorU) * 256.0));
    if (weight == 256) {
      ++first;
      weight = 0;
    }
    const int second = std::clamp(first + 1, 0, from - 1);
    taps[i] = {std::clamp(first, 0, from - 1), second, weight};
  }
  return taps;
}

// Two channels at once in the 16-bit lanes of each half: 0x00AA00BB.
// Each lane sums to at most 255 * 256 + 128, so no lane carries into the next.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  constexpr uint32_t kHalf = 0x00800080u;  // rounds each lane to nearest
  const uint32_t low =
      (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + kHalf) >> 8) & 0x00FF00FFu;
  const uint32_t high =
      (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + kHalf) & 0xFF00FF00u;
  return low | high;
}

void WidenRow(const uint32_t* row, const std::vector<Tap>& columns, uint32_t* out) {
  for (size_t x = 0; x < columns.size(); ++x) {
    const Tap& tap = columns[x];
    out[x] = Blend(row[tap.first], row[tap.second], tap.weight);
  }
}

// Destination rows [firstRow, endRow) of the scale, with the tables already
// made; widened holds two rows of dstWidth pixels for this caller alone.
// Built twice, the copy for AVX2 chosen at load time where the processor has
// it: its gathers vectorise the widening too (about a quarter less time).
__attribute__((target_clones("avx2", "default")))
void ScaleRows(const uint32_t* pixels, int width, const std::vector<Tap>& columns,
               const std::vector<Tap>& rows, uint8_t* destination, int dstPitch, int dstWidth,
               int dstHeight, int firstRow, int endRow, std::vector<uint32_t> (&widened)[2]) {
  widened[0].resize(dstWidth);
  widened[1].resize(dstWidth);
  int cached[2] = {-1, -1};  // source row held in widened[0] and widened[1]
  for (int y = firstRow; y < endRow; ++y) {
    // Destination rows run top-down; GL's rows bottom-up.
    const Tap& tap = rows[dstHeight - 1 - y];
    const int wanted[2] = {tap.first, tap.second};
    const uint32_t* rowOf[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
      for (int slot = 0; slot < 2; ++slot) {
        if (cached[slot] == wanted[k]) rowOf[k] = widened[slot].data();
      }
    }
    for (int k = 0; k < 2; ++k) {
      if (rowOf[k]) continue;
      // Reuse the slot that holds neither wanted row.
      const int slot = rowOf[1 - k] == widened[0].data() ? 1 : 0;
      WidenRow(pixels + static_cast<size_t>(wanted[k]) * width, columns, widened[slot].data());
      cached[slot] = wanted[k];
      rowOf[k] = widened[slot].data();
    }
    auto* out = reinterpret_cast<uint32_t*>(destination + static_cast<size_t>(y) * dstPitch);
    const uint32_t weight = tap.weight;
    if (weight == 0) {
      std::copy(rowOf[0], rowOf[0] + dstWidth, out);
      continue;
    }
    const uint32_t* a = rowOf[0];
    const uint32_t* b = rowOf[1];
    for (int x = 0; x < dstWidth; ++x) out[x] = Blend(a[x], b[x], weight);
  }
}

}  // namespace

void ScalePictureBilinearRows(const uint8_t* source, int width, int height,
                              uint8_t* destination, int dstPitch, int dstWidth, int dstHeight,
                              int bands) {
  if (width <= 0 || height <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
  // Kept between calls: the present scales to the same size every frame.
  static int tableWidth = 0, tableHeight = 0, tableDstWidth = 0, tableDstHeight = 0;
  static std::vector<Tap> columns, rows;
  static std::vector<uint32_t> widened[2], helperWidened[2];
  if (tableWidth != width || tableDstWidth != dstWidth) {
    columns = Taps(width, dstWidth);
    tableWidth = width;
    tableDstWidth = dstWidth;
  }
  if (tableHeight != height || tableDstHeight != dstHeight) {
    rows = Taps(height, dstHeight);
    tableHeight = height;
    tableDstHeight = dstHeight;
  }
  const auto* pixels = reinterpret_cast<const uint32_t*>(source);
  const int split = bands > 1 ? dstHeight / 2 : dstHeight;
  std::thread helper;
  if (split < dstHeight) {
    try {
      helper = std::thread(ScaleRows, pixels, width, std::cref(columns), std::cref(rows),
                           destination, dstPitch, dstWidth, dstHeight, split, dstHeight,
                           std::ref(helperWidened));
    } catch (const std::system_error&) {
      // No second thread: this one does every row.
    }
  }
  ScaleRows(pixels, width, columns, rows, destination, dstPitch, dstWidth, dstHeight, 0,
            helper.joinable() ? split : dstHeight, widened);
  if (helper.joinable()) helper.join();
}

void ScalePictureBilinear(const uint8_t* source, int width, int height, uint8_t* destination,
                          int dstPitch, int dstWidth, int dstHeight) {
  // A desktop-sized picture is scaled by two threads, each over half the rows:
  // the rasteriser is done with the frame by now and leaves the cores free.
  constexpr int64_t kTwoThreadPixels = 500000;
  const int bands =
      static_cast<int64_t>(dstWidth) * dstHeight >= kTwoThreadPixels ? 2 : 1;
  ScalePictureBilinearRows(source, width, height, destination, dstPitch, dstWidth, dstHeight,
                           bands);
}

}  // namespace platform
