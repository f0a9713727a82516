// Bilinear picture scaling on the CPU; see picture_scaler.h.
//
// Why not pixman, which the X server and cairo scale with: measured side by
// side (bench/scaler_vs_pixman_bench, pixman 0.42 with its SSE2 bilinear
// path, 800 x 600 onto 1440 x 1080, the machine otherwise idle, medians of
// three runs of 200), this takes 1.7 ms a frame on one thread and 1.15 ms on
// two bands; pixman 4.6 ms and 3.1 ms. Onto 1024 x 768: 1.2 / 0.7 ms against
// 2.4 / 1.5 ms. Pixman's 7-bit weights also round up to 7 levels away from
// the texture-like result this file reproduces. Measure again before trying.
//
// Horizontal first: each source row a destination row needs is widened once
// (two per destination row at most, and upscaling reuses them), then every
// destination row is a straight blend of two widened rows, a loop the
// compiler vectorises. Weights are 8-bit fractions (0..256). Every row is
// computed on its own, so the rows can be shared between threads.
//
// Where the processor has AVX2, both passes run eight pixels at a time with
// the same arithmetic (so the same bytes): the widening takes the two samples
// of eight destination pixels out of one load of eight source pixels with a
// permute, instead of sixteen scattered reads.
#include "platform/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>

#include <immintrin.h>

namespace platform {
namespace {

struct Tap {
  int first;        // index of the left (or lower) sample
  int second;       // the next one, clamped at the edge
  uint32_t weight;  // of the second sample, 0..256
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

// Eight destination pixels of a widening whose samples all lie in the eight
// source pixels from `base`; base -1 when they do not (a downscale, a tail
// shorter than eight, a window past the row's end): those go one by one.
struct TapGroup {
  int base;
  int32_t first[8];  // sample offsets within the window
  int32_t second[8];
  uint32_t keep[8];    // 256 - weight, in both 16-bit halves
  uint32_t weight[8];  // weight, in both 16-bit halves
};

std::vector<TapGroup> Groups(const std::vector<Tap>& taps, int from) {
  std::vector<TapGroup> groups((taps.size() + 7) / 8);
  for (size_t g = 0; g < groups.size(); ++g) {
    TapGroup& group = groups[g];
    const size_t begin = g * 8;
    group.base = begin + 8 <= taps.size() ? taps[begin].first : -1;
    if (group.base < 0 || group.base + 8 > from) {
      group.base = -1;
      continue;
    }
    for (int k = 0; k < 8; ++k) {
      const Tap& tap = taps[begin + k];
      group.first[k] = tap.first - group.base;
      group.second[k] = tap.second - group.base;
      if (group.first[k] < 0 || group.first[k] > 7 || group.second[k] < 0 || group.second[k] > 7) {
        group.base = -1;
        break;
      }
      group.keep[k] = (256 - tap.weight) * 0x00010001u;
      group.weight[k] = tap.weight * 0x00010001u;
    }
  }
  return groups;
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

// Destination pixels [begin, end) of a widened row, one at a time.
void WidenColumns(const uint32_t* row, const std::vector<Tap>& columns, size_t begin, size_t end,
                  uint32_t* out) {
  for (size_t x = begin; x < end; ++x) {
    const Tap& tap = columns[x];
    out[x] = Blend(row[tap.first], row[tap.second], tap.weight);
  }
}

// Blend() on eight pixels: the same sums in 16-bit lanes, which none overflows.
__attribute__((target("avx2"))) inline __m256i Blend8(__m256i a, __m256i b, __m256i keep,
                                                      __m256i weight) {
  const __m256i lanes = _mm256_set1_epi32(0x00FF00FF);
  const __m256i half = _mm256_set1_epi16(0x80);
  const __m256i low = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, lanes), keep),
                                        _mm256_mullo_epi16(_mm256_and_si256(b, lanes), weight)),
                       half),
      8);
  const __m256i high = _mm256_andnot_si256(
      lanes, _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(a, 8), keep),
                                               _mm256_mullo_epi16(_mm256_srli_epi16(b, 8), weight)),
                              half));
  return _mm256_or_si256(low, high);
}

__attribute__((target("avx2"))) inline __m256i LoadEight(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) void WidenRowAvx2(const uint32_t* row,
                                                  const std::vector<Tap>& columns,
                                                  const std::vector<TapGroup>& groups,
                                                  uint32_t* out) {
  for (size_t g = 0; g < groups.size(); ++g) {
    const TapGroup& group = groups[g];
    if (group.base < 0) {
      WidenColumns(row, columns, g * 8, std::min(columns.size(), g * 8 + 8), out);
      continue;
    }
    const __m256i window = LoadEight(row + group.base);
    const __m256i a = _mm256_permutevar8x32_epi32(window, LoadEight(group.first));
    const __m256i b = _mm256_permutevar8x32_epi32(window, LoadEight(group.second));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + g * 8),
                        Blend8(a, b, LoadEight(group.keep), LoadEight(group.weight)));
  }
}

__attribute__((target("avx2"))) void BlendRowsAvx2(const uint32_t* a, const uint32_t* b,
                                                   uint32_t weight, uint32_t* out, int width) {
  const __m256i keep8 = _mm256_set1_epi16(static_cast<int16_t>(256 - weight));
  const __m256i weight8 = _mm256_set1_epi16(static_cast<int16_t>(weight));
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                        Blend8(LoadEight(a + x), LoadEight(b + x), keep8, weight8));
  }
  for (; x < width; ++x) out[x] = Blend(a[x], b[x], weight);
}

// Destination rows [firstRow, endRow) of the scale, with the tables already
// made; widened holds two rows of dstWidth pixels for this caller alone.
void ScaleRows(const uint32_t* pixels, int width, const std::vector<Tap>& columns,
               const std::vector<TapGroup>& groups, const std::vector<Tap>& rows,
               uint8_t* destination, int dstPitch, int dstWidth, int dstHeight, int firstRow,
               int endRow, bool avx2, std::vector<uint32_t> (&widened)[2]) {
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
      const uint32_t* row = pixels + static_cast<size_t>(wanted[k]) * width;
      if (avx2) {
        WidenRowAvx2(row, columns, groups, widened[slot].data());
      } else {
        WidenColumns(row, columns, 0, columns.size(), widened[slot].data());
      }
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
    if (avx2) {
      BlendRowsAvx2(a, b, weight, out, dstWidth);
    } else {
      for (int x = 0; x < dstWidth; ++x) out[x] = Blend(a[x], b[x], weight);
    }
  }
}

}  // namespace

bool pictureScalerMayUseAvx2 = true;

void ScalePictureBilinearRows(const uint8_t* source, int width, int height, uint8_t* destination,
                              int dstPitch, int dstWidth, int dstHeight, int bands) {
  if (width <= 0 || height <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
  // Kept between calls: the present scales to the same size every frame.
  static int tableWidth = 0, tableHeight = 0, tableDstWidth = 0, tableDstHeight = 0;
  static std::vector<Tap> columns, rows;
  static std::vector<TapGroup> groups;
  static std::vector<uint32_t> widened[2], helperWidened[2];
  if (tableWidth != width || tableDstWidth != dstWidth) {
    columns = Taps(width, dstWidth);
    groups = Groups(columns, width);
    tableWidth = width;
    tableDstWidth = dstWidth;
  }
  if (tableHeight != height || tableDstHeight != dstHeight) {
    rows = Taps(height, dstHeight);
    tableHeight = height;
    tableDstHeight = dstHeight;
  }
  const auto* pixels = reinterpret_cast<const uint32_t*>(source);
  const bool avx2 = pictureScalerMayUseAvx2 && __builtin_cpu_supports("avx2");
  const int split = bands > 1 ? dstHeight / 2 : dstHeight;
  std::thread helper;
  if (split < dstHeight) {
    try {
      helper = std::thread(ScaleRows, pixels, width, std::cref(columns), std::cref(groups),
                           std::cref(rows), destination, dstPitch, dstWidth, dstHeight, split,
                           dstHeight, avx2, std::ref(helperWidened));
    } catch (const std::system_error&) {
      // No second thread: this one does every row.
    }
  }
  ScaleRows(pixels, width, columns, groups, rows, destination, dstPitch, dstWidth, dstHeight, 0,
            helper.joinable() ? split : dstHeight, avx2, widened);
  if (helper.joinable()) helper.join();
}

void ScalePictureBilinear(const uint8_t* source, int width, int height, uint8_t* destination,
                          int dstPitch, int dstWidth, int dstHeight) {
  // A desktop-sized picture is scaled by two threads, each over half the rows,
  // to shorten the present thread's turn while the next frame is drawn
  // (at 1440 x 1080 about 0.2 ms less for 0.05 ms more CPU with AVX2).
  constexpr int64_t kTwoThreadPixels = 500000;
  const int bands = static_cast<int64_t>(dstWidth) * dstHeight >= kTwoThreadPixels ? 2 : 1;
  ScalePictureBilinearRows(source, width, height, destination, dstPitch, dstWidth, dstHeight,
                           bands);
}

}  // namespace platform
