// Icon rendering for the desktop; see emblem_icon.h.
#include "tools/imagegen/emblem_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/imagegen/file_writers.h"

namespace {

// The badge's outer rim has a radius of 420 px on its 1024 px canvas; the
// shadow reaches about 16 px further. The crop keeps that and a thin margin,
// as icon themes expect a little air around the shape.
constexpr float kCropHalf = 444.0f;

// Integral of the premultiplied colour and the coverage over the source
// rectangle [x0, x1) x [y0, y1), with partial pixels weighted by their area,
// so that every size is an exact box average whatever the ratio.
struct Sum {
  Rgb colour;
  float alpha = 0, area = 0;
};

Sum Integrate(const Image& image, const Image& mask, float x0, float y0, float x1, float y1) {
  Sum sum;
  for (int y = int(y0); y < int(std::ceil(y1)); ++y) {
    const float wy = std::min(y1, y + 1.0f) - std::max(y0, float(y));
    if (wy <= 0 || y < 0 || y >= image.height) continue;
    for (int x = int(x0); x < int(std::ceil(x1)); ++x) {
      const float wx = std::min(x1, x + 1.0f) - std::max(x0, float(x));
      if (wx <= 0 || x < 0 || x >= image.width) continue;
      const float w = wx * wy;
      sum.colour = sum.colour + image.at(x, y) * w;
      sum.alpha += (1.0f - mask.at(x, y).r) * w;
      sum.area += w;
    }
  }
  return sum;
}

}  // namespace

Image EmblemIcon(const Image& image, const Image& mask, int size) {
  Image icon(size, size);
  icon.alpha = Plane(size, size);
  const float left = image.width * 0.5f - kCropHalf, top = image.height * 0.5f - kCropHalf;
  const float step = 2 * kCropHalf / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Sum s = Integrate(image, mask, left + x * step, top + y * step, left + (x + 1) * step,
                              top + (y + 1) * step);
      const float alpha = s.area > 0 ? Clamp01(s.alpha / s.area) : 0.0f;
      icon.alpha.at(x, y) = alpha;
      // PNG wants straight alpha: undo the premultiplication; fully clear
      // pixels get black rather than noise.
      icon.at(x, y) = alpha > 1.0f / 512 ? s.colour * (1.0f / (s.area * alpha)) : Rgb{};
    }
  ClampImage(icon);
  return icon;
}

bool WriteEmblemIcons(const std::string& themeDir, const Image& image, const Image& mask) {
  for (int size : kIconSizes) {
    const std::string dir =
        themeDir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
      std::fprintf(stderr, "imagegen: cannot create %s: %s\n", dir.c_str(),
                   error.message().c_str());
      return false;
    }
    if (!WritePng(dir + "/tessaline.png", EmblemIcon(image, mask, size))) return false;
  }
  return true;
}
