// The CPU picture scaler against a plain bilinear reference: texel centres
// at half-integers, edges clamped, rows flipped from bottom-up to top-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/picture_scaler.h"

namespace {

// Channel c of the reference sample at destination (x, y), y top-down.
double Reference(const std::vector<uint8_t>& source, int w, int h, int dw, int dh, int x, int y,
                 int c) {
  const auto tap = [](int i, int from, int to, int* a, int* b, double* f) {
    const double u = (i + 0.5) * from / to - 0.5;
    const double base = std::floor(u);
    *f = u - base;
    *a = std::clamp(static_cast<int>(base), 0, from - 1);
    *b = std::clamp(static_cast<int>(base) + 1, 0, from - 1);
  };
  int x0, x1, y0, y1;
  double fx, fy;
  tap(x, w, dw, &x0, &x1, &fx);
  tap(dh - 1 - y, h, dh, &y0, &y1, &fy);  // source rows bottom-up
  const auto at = [&](int sx, int sy) {
    return source[(static_cast<size_t>(sy) * w + sx) * 4 + c];
  };
  const double low = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
  const double high = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
  return low * (1 - fy) + high * fy;
}

std::vector<uint8_t> Pattern(int w, int h) {
  std::vector<uint8_t> p(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* px = &p[(static_cast<size_t>(y) * w + x) * 4];
      px[0] = static_cast<uint8_t>(x * 37 + y * 11);
      px[1] = static_cast<uint8_t>((x ^ y) * 29);
      px[2] = static_cast<uint8_t>(255 - x * 5);
      px[3] = static_cast<uint8_t>(y * 17);
    }
  }
  return p;
}

}  // namespace

TEST(PictureScaler, MatchesBilinearReferenceWithinRounding) {
  struct Case {
    int w, h, dw, dh;
  };
  // Up, down, the same size, and the sizes the show meets (800 x 600 onto
  // 1440 x 1080 and 1024 x 768).
  for (const Case c : {Case{8, 6, 20, 15}, Case{16, 12, 7, 5}, Case{9, 7, 9, 7},
                       Case{800, 600, 1440, 1080}, Case{800, 600, 1024, 768},
                       Case{800, 600, 808, 606}, Case{1, 1, 17, 3}, Case{2, 3, 33, 5}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " -> " << c.dw << "x" << c.dh);
    const auto source = Pattern(c.w, c.h);
    const int pitch = c.dw * 4 + 12;  // rows need not be packed
    std::vector<uint8_t> out(static_cast<size_t>(pitch) * c.dh, 0xEE);
    platform::ScalePictureBilinear(source.data(), c.w, c.h, out.data(), pitch, c.dw, c.dh);
    int worst = 0;
    for (int y = 0; y < c.dh; y += (c.dh > 100 ? 7 : 1)) {
      for (int x = 0; x < c.dw; x += (c.dw > 100 ? 5 : 1)) {
        for (int ch = 0; ch < 4; ++ch) {
          const double want = Reference(source, c.w, c.h, c.dw, c.dh, x, y, ch);
          const int got = out[static_cast<size_t>(y) * pitch + x * 4 + ch];
          worst = std::max(worst, static_cast<int>(std::ceil(std::fabs(got - want))));
        }
      }
      // The padding after each row is left alone.
      ASSERT_EQ(out[static_cast<size_t>(y) * pitch + c.dw * 4], 0xEE);
    }
    // 8-bit weights, each pass rounded: at most two steps from the exact value.
    EXPECT_LE(worst, 2);
  }
}

TEST(PictureScaler, TwoBandsGiveTheSameBytesAsOne) {
  for (const auto& [dw, dh] : {std::pair{1440, 1080}, std::pair{1024, 768}, std::pair{7, 5}}) {
    SCOPED_TRACE(testing::Message() << dw << "x" << dh);
    const auto source = Pattern(800, 600);
    std::vector<uint8_t> one(static_cast<size_t>(dw) * dh * 4);
    std::vector<uint8_t> two(one.size());
    platform::ScalePictureBilinearRows(source.data(), 800, 600, one.data(), dw * 4, dw, dh, 1);
    platform::ScalePictureBilinearRows(source.data(), 800, 600, two.data(), dw * 4, dw, dh, 2);
    EXPECT_EQ(one, two);
  }
}

TEST(PictureScaler, SameSizeIsTheSourceFlippedExactly) {
  const auto source = Pattern(13, 9);
  std::vector<uint8_t> out(13 * 9 * 4);
  platform::ScalePictureBilinear(source.data(), 13, 9, out.data(), 13 * 4, 13, 9);
  for (int y = 0; y < 9; ++y) {
    for (int i = 0; i < 13 * 4; ++i) {
      ASSERT_EQ(out[y * 13 * 4 + i], source[(8 - y) * 13 * 4 + i]) << "row " << y;
    }
  }
}

// The eight-at-a-time path against the one-pixel-at-a-time one, byte for
// byte: up (every window), barely up (windows that just fit or do not), the
// same size, down, tails shorter than eight, and one- and two-pixel rows.
TEST(PictureScaler, VectorPathGivesTheSameBytesAsThePortableOne) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "this processor has no AVX2";
  struct Case {
    int w, h, dw, dh;
  };
  for (const Case c :
       {Case{800, 600, 1440, 1080}, Case{800, 600, 1024, 768}, Case{800, 600, 1920, 1440},
        Case{800, 600, 808, 606}, Case{800, 600, 915, 686}, Case{800, 600, 800, 600},
        Case{800, 600, 640, 480}, Case{8, 6, 20, 15}, Case{1, 1, 17, 3}, Case{2, 3, 33, 5},
        Case{9, 7, 43, 29}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " -> " << c.dw << "x" << c.dh);
    const auto source = Pattern(c.w, c.h);
    std::vector<uint8_t> portable(static_cast<size_t>(c.dw) * c.dh * 4);
    std::vector<uint8_t> vector(portable.size());
    platform::pictureScalerMayUseAvx2 = false;
    platform::ScalePictureBilinear(source.data(), c.w, c.h, portable.data(), c.dw * 4, c.dw, c.dh);
    platform::pictureScalerMayUseAvx2 = true;
    platform::ScalePictureBilinear(source.data(), c.w, c.h, vector.data(), c.dw * 4, c.dw, c.dh);
    ASSERT_EQ(portable, vector);
  }
}
