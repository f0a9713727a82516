// TGA decoding without GL: header checks, sizes parsed before a failure,
// channel order, zero-filled truncation and the size limit.
#include "resources/tga_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/support/tga_fixture.h"

using testfixture::MakeTga;
using testfixture::Rgba;

namespace {

struct Decoded {
  TgaDecodeStatus status;
  TgaImage image;
  std::vector<uint8_t> pixels;
};

Decoded Decode(const std::vector<uint8_t>& bytes, int32_t maxSide = 4096) {
  Decoded result;
  result.status = DecodeTga(bytes.data(), bytes.size(), maxSide, &result.image);
  if (result.image.pixels) {
    const size_t n =
        size_t(result.image.width) * result.image.height * result.image.bitsPerPixel / 8;
    result.pixels.assign(result.image.pixels, result.image.pixels + n);
    std::free(result.image.pixels);
    result.image.pixels = nullptr;
  }
  return result;
}

TEST(TgaDecoderTest, SwapsRedAndBlueKeepsAlphaAndRowOrder) {
  const std::vector<Rgba> rows = {
      {10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}, {1, 2, 3, 4}};
  const Decoded rgba = Decode(MakeTga(2, 2, 32, rows));
  ASSERT_EQ(rgba.status, TgaDecodeStatus::Ok);
  EXPECT_EQ(rgba.image.bitsPerPixel, 32);
  EXPECT_EQ(rgba.pixels,
            (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 1, 2, 3, 4}));
  // Row order is the file's, whatever the descriptor's origin bit says.
  const Decoded rgb = Decode(MakeTga(2, 2, 24, rows, 0x20));
  ASSERT_EQ(rgb.status, TgaDecodeStatus::Ok);
  EXPECT_EQ(rgb.pixels, (std::vector<uint8_t>{10, 20, 30, 50, 60, 70, 90, 100, 110, 1, 2, 3}));
}

TEST(TgaDecoderTest, TruncatedPixelsAreZero) {
  std::vector<uint8_t> bytes = MakeTga(3, 1, 24, {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}});
  bytes.resize(18 + 4);  // one pixel and one byte of the next
  const Decoded d = Decode(bytes);
  ASSERT_EQ(d.status, TgaDecodeStatus::Ok);
  EXPECT_EQ(d.pixels, (std::vector<uint8_t>{1, 2, 3, 0, 0, 6, 0, 0, 0}));
  bytes.resize(18);  // header only
  EXPECT_EQ(Decode(bytes).pixels, std::vector<uint8_t>(9, 0));
}

TEST(TgaDecoderTest, RefusesWhatItCannotRead) {
  const std::vector<uint8_t> good = testfixture::MakeSolidTga(4, 3, 24, {1, 2, 3, 0});
  struct Case {
    const char* label;
    size_t offset;  // byte to change, or the length to cut to when value < 0
    int value;
    TgaDecodeStatus expected;
  };
  const Case cases[] = {
      {"empty", 0, -1, TgaDecodeStatus::BadHeader},
      {"11 bytes", 11, -1, TgaDecodeStatus::BadHeader},
      {"17 bytes", 17, -1, TgaDecodeStatus::BadHeader},
      {"image ID length", 0, 5, TgaDecodeStatus::BadHeader},
      {"colour map", 1, 1, TgaDecodeStatus::BadHeader},
      {"colour-mapped type", 2, 1, TgaDecodeStatus::BadHeader},
      {"run-length type", 2, 10, TgaDecodeStatus::BadHeader},
      {"grey type", 2, 3, TgaDecodeStatus::BadHeader},
      {"width 0", 12, 0, TgaDecodeStatus::ZeroSize},
      {"height 0", 14, 0, TgaDecodeStatus::ZeroSize},
      {"depth 16", 16, 16, TgaDecodeStatus::BadDepth},
      {"depth 8", 16, 8, TgaDecodeStatus::BadDepth},
      {"depth 0", 16, 0, TgaDecodeStatus::BadDepth},
      {"origin fields ignored", 8, 77, TgaDecodeStatus::Ok},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    if (c.value < 0)
      bytes.resize(c.offset);
    else
      bytes[c.offset] = static_cast<uint8_t>(c.value);
    const Decoded d = Decode(bytes);
    EXPECT_EQ(d.status, c.expected) << c.label;
    if (c.expected != TgaDecodeStatus::Ok) {
      EXPECT_TRUE(d.pixels.empty()) << c.label;
    }
  }
  // The size is parsed before a zero side or a bad depth fails.
  std::vector<uint8_t> zeroWidth = good;
  zeroWidth[12] = 0;
  EXPECT_EQ(Decode(zeroWidth).image.height, 3);
  std::vector<uint8_t> badDepth = good;
  badDepth[16] = 16;
  const Decoded d = Decode(badDepth);
  EXPECT_EQ(d.image.width, 4);
  EXPECT_EQ(d.image.bitsPerPixel, 0);
}

TEST(TgaDecoderTest, SideBeyondMaximumIsRefusedBeforeAllocating) {
  // 65535 x 65535 x 4 bytes would be 16 GiB; the header alone must not get there.
  std::vector<uint8_t> huge = testfixture::MakeSolidTga(1, 1, 32, {1, 2, 3, 4});
  huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
  EXPECT_EQ(Decode(huge, 16384).status, TgaDecodeStatus::TooLarge);
  const std::vector<uint8_t> wide = testfixture::MakeSolidTga(65, 1, 24, {1, 2, 3, 0});
  EXPECT_EQ(Decode(wide, 64).status, TgaDecodeStatus::TooLarge);
  EXPECT_EQ(Decode(wide, 65).status, TgaDecodeStatus::Ok);
}

TEST(TgaDecoderTest, OurCeilingHoldsWhateverGlAllows) {
  // The 18-byte header of a 16384 x 16384 x 32 image (1 GiB decoded), with a
  // GL that takes 16384-texel sides; and one side just past 8192.
  std::vector<uint8_t> header(18, 0);
  header[2] = 2;
  header[13] = header[15] = 0x40;
  header[16] = 32;
  const Decoded huge = Decode(header, 16384);
  EXPECT_EQ(huge.status, TgaDecodeStatus::TooLarge);
  EXPECT_TRUE(huge.pixels.empty());
  std::vector<uint8_t> wide = testfixture::MakeSolidTga(1, 1, 24, {1, 2, 3, 0});
  wide[12] = 0x01;
  wide[13] = 0x20;  // 8193
  EXPECT_EQ(Decode(wide, 16384).status, TgaDecodeStatus::TooLarge);
}

TEST(TgaDecoderTest, ACutFileDecodesZeroFilledAndSaysSo) {
  const std::vector<uint8_t> whole = testfixture::MakeSolidTga(4, 4, 24, {1, 2, 3, 0});
  Decoded d = Decode(whole);
  ASSERT_EQ(d.status, TgaDecodeStatus::Ok);
  EXPECT_FALSE(d.image.truncated);
  // The last pixel and one byte of the one before are missing.
  const std::vector<uint8_t> cut(whole.begin(), whole.end() - 4);
  Decoded c = Decode(cut);
  ASSERT_EQ(c.status, TgaDecodeStatus::Ok);
  EXPECT_TRUE(c.image.truncated);
  ASSERT_EQ(c.pixels.size(), whole.size() - 18);
  EXPECT_EQ(std::vector<uint8_t>(c.pixels.end() - 3, c.pixels.end()), std::vector<uint8_t>(3, 0));
}

}  // namespace
