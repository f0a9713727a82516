// Bilinear picture scaling on the CPU; see picture_scaler.h.
//
// Horizontal first: each source row a destination row needs is widened once
// (two per destination row at most, and upscaling reuses them), then every
// destination row is a straight blend of two widened rows, a loop the
// compiler vectorises. Weights are 8-bit fractions (0..256).
#include "platform/picture_scaler.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void ScalePictureBilinear(const uint8_t* source, int width, int height, uint8_t* destination,
                          int dstPitch, int dstWidth, int dstHeight) {
  if (width <= 0 || height <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
  // Kept between calls: the present scales to the same size every frame.
  static int tableWidth = 0, tableHeight = 0, tableDstWidth = 0, tableDstHeight = 0;
  static std::vector<Tap> columns, rows;
  static std::vector<uint32_t> widened[2];
  if (tableWidth != width || tableDstWidth != dstWidth) {
    columns = Taps(width, dstWidth);
    widened[0].assign(dstWidth, 0);
    widened[1].assign(dstWidth, 0);
    tableWidth = width;
    tableDstWidth = dstWidth;
  }
  if (tableHeight != height || tableDstHeight != dstHeight) {
    rows = Taps(height, dstHeight);
    tableHeight = height;
    tableDstHeight = dstHeight;
  }
  const auto* pixels = reinterpret_cast<const uint32_t*>(source);
  int cached[2] = {-1, -1};  // source row held in widened[0] and widened[1]
  for (int y = 0; y < dstHeight; ++y) {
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

}  // namespace platform
