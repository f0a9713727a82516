// From framebuffer to picture file: readback orientation, supersample
// averaging, thumbnail shrinking, PNG bytes, and the frame-time figures.
#include <gtest/gtest.h>
#include <png.h>

#include <GL/gl.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/offscreen_context.h"
#include "tools/capture/frame_bench.h"
#include "tools/capture/frame_pixels.h"
#include "tools/capture/png_file.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Decodes a PNG with libpng's simplified API into RGB.
RgbImage DecodePng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  RgbImage out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) out = {};
  return out;
}

const uint8_t* Pixel(const RgbImage& image, int x, int y) {
  return &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
}

TEST(CapturePictures, ReadbackComesOutTopRowFirst) {
  ASSERT_EQ(platform::OffscreenWidth(), 160);
  // Red on GL's bottom half, blue on its top half.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 60, 160, 60);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  std::vector<uint8_t> rgba;
  ReadFramebufferRgba(160, 120, &rgba);
  ASSERT_EQ(rgba.size(), 160u * 120u * 4u);
  RgbImage picture{160, 120, std::vector<uint8_t>(160 * 120 * 3)};
  ConvertFrameToRgb(rgba.data(), 160, 120, 1, picture.pixels.data());
  EXPECT_EQ(Pixel(picture, 5, 0)[2], 255);  // the top of the picture is blue
  EXPECT_EQ(Pixel(picture, 5, 0)[0], 0);
  EXPECT_EQ(Pixel(picture, 5, 119)[0], 255);  // the bottom red
  // The seam: top-down row 59 is GL row 60 (blue), row 60 is GL row 59 (red).
  EXPECT_EQ(Pixel(picture, 5, 59)[2], 255);
  EXPECT_EQ(Pixel(picture, 5, 60)[0], 255);
  EXPECT_EQ(Pixel(picture, 5, 60)[2], 0);
}

TEST(CapturePictures, SupersampleAveragesEachBlockAndFlips) {
  // A 4 x 4 RGBA frame (bottom-up) averaged 2 x 2 down to 2 x 2 RGB (top-down).
  const int w = 4, h = 4;
  std::vector<uint8_t> rgba(w * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(y * w + x) * 4];
      p[0] = static_cast<uint8_t>(y < 2 ? 10 * (x + 1) : 200);  // GL's lower rows vary
      p[1] = static_cast<uint8_t>(x + y);
      p[2] = 255;
      p[3] = 0;  // alpha is dropped
    }
  }
  std::vector<uint8_t> rgb(2 * 2 * 3);
  ConvertFrameToRgb(rgba.data(), w, h, 2, rgb.data());
  // Top output row = GL rows 2 and 3: all red 200.
  EXPECT_EQ(rgb[0], 200);
  EXPECT_EQ(rgb[3], 200);
  // Bottom-left = GL rows 0-1, columns 0-1: red (10 + 20) / 2 = 15, green (0+1+1+2)/4 = 1.
  EXPECT_EQ(rgb[6], 15);
  EXPECT_EQ(rgb[7], 1);
  // Bottom-right: red (30 + 40) / 2 = 35; green (2+3+3+4)/4 = 3.
  EXPECT_EQ(rgb[9], 35);
  EXPECT_EQ(rgb[10], 3);
  EXPECT_EQ(rgb[11], 255);
  // Rounded, not truncated: (0 + 1 + 1 + 1) / 4 = 0.75 -> 1.
  std::vector<uint8_t> tiny = {0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0};
  std::vector<uint8_t> one(3);
  ConvertFrameToRgb(tiny.data(), 2, 2, 2, one.data());
  EXPECT_EQ(one[0], 1);
}

TEST(CapturePictures, YuvPlanesHoldStudioSwingBt601) {
  // A 4 x 2 picture: black, white, red, blue on top; the bottom row repeats
  // it, so each 2 x 2 chroma block is (black, white) or (red, blue) twice.
  const uint8_t rgb[] = {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255,
                         0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255};
  uint8_t yuv[4 * 2 * 3 / 2] = {};
  ConvertRgbToYuv420(rgb, 4, 2, yuv);
  // Luma: black 16, white 235, red 82, blue 41.
  const uint8_t expectedY[] = {16, 235, 82, 41, 16, 235, 82, 41};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(yuv[i], expectedY[i]) << "Y " << i;
  // Chroma of grey (the black-white mean) is neutral; red and blue's mean
  // (128, 0, 128) is purple: U and V both above neutral.
  EXPECT_EQ(yuv[8], 128);   // U of block 0
  EXPECT_EQ(yuv[10], 128);  // V of block 0
  EXPECT_EQ(yuv[9], 165);   // U of block 1: ((-38*128 + 112*128 + 128) >> 8) + 128
  EXPECT_EQ(yuv[11], 175);  // V of block 1: ((112*128 - 18*128 + 128) >> 8) + 128
}

TEST(CapturePictures, OnePassYuvEqualsRgbThenYuv) {
  // Every byte value in every channel, at full size and supersampled.
  for (const int k : {1, 2, 3}) {
    SCOPED_TRACE(k);
    const int width = 34 * k, height = 18 * k;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    uint32_t state = 12345;
    for (uint8_t& byte : rgba) {
      state = state * 1103515245u + 12345u;
      byte = static_cast<uint8_t>(state >> 16);
    }
    std::vector<uint8_t> rgb(34 * 18 * 3);
    std::vector<uint8_t> expected(34 * 18 * 3 / 2);
    ConvertFrameToRgb(rgba.data(), width, height, k, rgb.data());
    ConvertRgbToYuv420(rgb.data(), 34, 18, expected.data());
    std::vector<uint8_t> scratch;
    std::vector<uint8_t> yuv(expected.size());
    ConvertFrameToYuv420(rgba.data(), width, height, k, &scratch, yuv.data());
    EXPECT_EQ(yuv, expected);
  }
}

TEST(CapturePictures, ShrinkAveragesAreasAndKeepsFlatColours) {
  RgbImage source{5, 3, std::vector<uint8_t>(5 * 3 * 3, 0)};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      uint8_t* p = &source.pixels[(y * 5 + x) * 3];
      p[0] = 90;                                     // flat
      p[1] = static_cast<uint8_t>(x < 2 ? 0 : 250);  // a step between columns 1 and 2
      p[2] = static_cast<uint8_t>(y * 100);
    }
  }
  const RgbImage half = ShrinkImage(source, 2, 1);
  ASSERT_EQ(half.pixels.size(), 6u);
  EXPECT_EQ(half.pixels[0], 90);
  EXPECT_EQ(half.pixels[3], 90);
  // Left half covers columns 0, 1 and half of 2: 250 * 0.5 / 2.5 = 50.
  EXPECT_EQ(half.pixels[1], 50);
  EXPECT_EQ(half.pixels[4], 250);
  EXPECT_EQ(half.pixels[2], 100);  // mean of rows 0, 100, 200
}

TEST(CapturePictures, PngFilesRoundTripAndRepeatByteForByte) {
  RgbImage image{33, 17, std::vector<uint8_t>(33 * 17 * 3)};
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 7);
  std::string error;
  ASSERT_TRUE(WritePngFile("capture_a.png", image, &error)) << error;
  ASSERT_TRUE(WritePngFile("capture_b.png", image, &error)) << error;
  const RgbImage decoded = DecodePng("capture_a.png");
  EXPECT_EQ(decoded.width, 33);
  EXPECT_EQ(decoded.height, 17);
  EXPECT_EQ(decoded.pixels, image.pixels);
  EXPECT_EQ(ReadBytes("capture_a.png"), ReadBytes("capture_b.png"));
  std::remove("capture_a.png");
  std::remove("capture_b.png");

  // A folder that does not exist: an error, and nothing left behind.
  EXPECT_FALSE(WritePngFile("no_such_folder/x.png", image, &error));
  EXPECT_NE(error.find("no_such_folder/x.png"), std::string::npos);
}

TEST(CaptureBenchFigures, MedianAndSlowestTenth) {
  std::vector<double> ms;
  for (int i = 1; i <= 20; ++i) ms.push_back(i);  // 1..20 in order
  EXPECT_DOUBLE_EQ(MedianOf(ms), 10.5);
  EXPECT_DOUBLE_EQ(SlowestTenthOf(ms), 18.0);  // 2 of 20 frames are slower
  EXPECT_DOUBLE_EQ(MedianOf({5.0, 1.0, 3.0}), 3.0);
  EXPECT_DOUBLE_EQ(SlowestTenthOf({4.0}), 4.0);
  EXPECT_DOUBLE_EQ(MedianOf({}), 0.0);

  BenchTimes times;
  times.frameMs[0] = {10.0, 10.0, 30.0};
  times.frameMs[3] = {20.0};
  const std::string table = FormatBenchTable(times, "heading", 1.25, 64.0);
  EXPECT_NE(table.find("heading"), std::string::npos);
  EXPECT_NE(table.find("    0       3      10.00   100.0        30.00    33.3"), std::string::npos)
      << table;
  EXPECT_NE(table.find("  all       4"), std::string::npos) << table;
  EXPECT_EQ(table.find("\n    1 "), std::string::npos) << "slots without frames are left out";
  EXPECT_NE(table.find("start-up 1.25 s, peak memory 64.0 MiB"), std::string::npos);
}

}  // namespace
