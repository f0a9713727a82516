// The desktop icon the generator writes beside the data: one RGBA PNG per
// hicolor size, the compass-star badge cut out on a clear background, the
// same picture at every size.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rgba {
  int r, g, b, a;
};

struct Icon {
  int width = 0, height = 0, bitDepth = 0, colourType = 0;
  std::vector<uint8_t> pixels;  // RGBA rows, top first
  Rgba at(int x, int y) const {
    const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

uint32_t BigEndian(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// A small PNG reader for 8-bit RGBA, non-interlaced files: enough to look at
// what the generator wrote without trusting its own encoder.
bool ReadIcon(const std::string& path, Icon* icon, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin()))
    return *why = "not a PNG file", false;
  std::vector<uint8_t> compressed;
  int interlace = -1;
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = BigEndian(&file[at]);
    if (at + 12 + uint64_t(length) > file.size()) return *why = "chunk runs past the end", false;
    const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const uint8_t* data = &file[at + 8];
    if (type == "IHDR" && length == 13) {
      icon->width = int(BigEndian(data));
      icon->height = int(BigEndian(data + 4));
      icon->bitDepth = data[8];
      icon->colourType = data[9];
      interlace = data[12];
    } else if (type == "IDAT") {
      compressed.insert(compressed.end(), data, data + length);
    }
    at += 12 + length;
  }
  if (icon->bitDepth != 8 || icon->colourType != 6 || interlace != 0)
    return *why = "not 8-bit RGBA non-interlaced", false;
  const size_t stride = size_t(icon->width) * 4;
  std::vector<uint8_t> filtered(icon->height * (stride + 1));
  uLongf size = filtered.size();
  if (uncompress(filtered.data(), &size, compressed.data(), compressed.size()) != Z_OK ||
      size != filtered.size())
    return *why = "image data does not inflate to its size", false;
  icon->pixels.assign(icon->height * stride, 0);
  for (int y = 0; y < icon->height; ++y) {
    const uint8_t filter = filtered[y * (stride + 1)];
    const uint8_t* row = &filtered[y * (stride + 1) + 1];
    uint8_t* out = &icon->pixels[y * stride];
    const uint8_t* up = y > 0 ? out - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      const int a = i >= 4 ? out[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: {
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
          break;
        }
        default: return *why = "unknown row filter", false;
      }
      out[i] = uint8_t(row[i] + predicted);
    }
  }
  return true;
}

std::string IconPath(int size) {
  const std::string folder = std::to_string(size) + "x" + std::to_string(size);
  return std::string(TESSALINE_BUILD_DIR) + "/icons/hicolor/" + folder + "/apps/tessaline.png";
}

double MeanAlpha(const Icon& icon) {
  double sum = 0;
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) sum += icon.at(x, y).a;
  return sum / (255.0 * icon.width * icon.height);
}

class EmblemIcon : public ::testing::TestWithParam<int> {};

TEST_P(EmblemIcon, IsTheBadgeOnAClearSquare) {
  const int n = GetParam();
  Icon icon;
  std::string why;
  ASSERT_TRUE(ReadIcon(IconPath(n), &icon, &why)) << IconPath(n) << ": " << why;
  ASSERT_EQ(icon.width, n);
  ASSERT_EQ(icon.height, n);

  // Outside the round badge nothing is drawn: the corners are clear.
  const std::pair<int, int> corners[] = {
      {0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}, {n / 8, n / 8}};
  for (auto [x, y] : corners) EXPECT_EQ(icon.at(x, y).a, 0) << "corner pixel " << x << "," << y;

  // Points whose colour the badge fixes, as fractions of the size from the
  // centre: the long upward ray is gold, the enamel band at nine o'clock blue.
  // The ray's spine runs between two pixel columns, so the stronger of the
  // two is taken.
  struct Probe {
    const char* what;
    float dx, dy;
    bool blue;
  };
  for (const Probe& probe :
       {Probe{"upward ray", 0.0f, -0.15f, false}, Probe{"enamel band", -0.405f, 0.0f, true}}) {
    const int x = int(n * (0.5f + probe.dx)), y = int(n * (0.5f + probe.dy));
    Rgba p = icon.at(x, y);
    if (icon.at(x - 1, y).a > p.a) p = icon.at(x - 1, y);
    EXPECT_GT(p.a, 150) << probe.what;  // partly covered at 32 px, where the ray is a pixel wide
    if (probe.blue)
      EXPECT_GT(p.b, p.r + 40) << probe.what;
    else
      EXPECT_GT(p.r, p.b + 40) << probe.what;
  }
}

// Every size shows the same crop of the same picture: a wrong crop or scale
// at one size changes how much of its square the badge covers.
TEST_P(EmblemIcon, CoversAsMuchOfItsSquareAsTheLargest) {
  Icon icon, largest;
  std::string why;
  ASSERT_TRUE(ReadIcon(IconPath(GetParam()), &icon, &why)) << why;
  ASSERT_TRUE(ReadIcon(IconPath(256), &largest, &why)) << why;
  const double coverage = MeanAlpha(icon);
  EXPECT_GT(coverage, 0.35);  // the shape is a disc with gaps, not a speck
  EXPECT_NEAR(coverage, MeanAlpha(largest), 0.02);
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, EmblemIcon, ::testing::Values(32, 48, 64, 128, 256));

}  // namespace
