// tessaline-subset-stills: stills of the show drawn through our GL 1.1
// subset over GLES 3 (gl_subset/), natively, without a browser, so that they
// can be set beside tessaline-capture's stills of the same frames.
//
//   tessaline-subset-stills --png DIR --at T[,T...]
//
// Frame T is the first frame at or after T seconds at 60 frames per second
// on the fixed-step clock, as `tessaline-capture --png DIR --at T` draws it:
// the frames before it run without pixels. Runs beside data/, like the demo.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "app/fast_forward.h"
#include "app/show_frame.h"
#include "app/show_startup.h"
#include "gl_subset/gl_subset.h"
#include "platform/clock.h"
#include "platform/picture_size.h"
#include "show_state/frame_clock.h"
#include "tools/subset_stills/gles_context.h"
#include "tools/subset_stills/rgb_png.h"

namespace {

constexpr int kFramesPerSecond = 60;

struct Still {
  std::string text;
  int64_t frame;
};

// The first frame k with k / 60 >= the decimal time `text`; 0 if not a time.
int64_t FrameOf(const std::string& text) {
  int64_t numerator = 0, denominator = 1;
  bool point = false, digits = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9' && denominator < 1000000000) {
      numerator = numerator * 10 + (c - '0');
      if (point) denominator *= 10;
      digits = true;
    } else {
      return 0;
    }
  }
  if (!digits) return 0;
  const int64_t scaled = numerator * kFramesPerSecond;
  const int64_t frame = (scaled + denominator - 1) / denominator;
  return std::max<int64_t>(frame, 1);
}

int Usage() {
  std::fprintf(stderr, "usage: tessaline-subset-stills --png DIR --at T[,T...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  std::vector<Still> stills;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--png") && i + 1 < argc) {
      folder = argv[++i];
    } else if (!std::strcmp(argv[i], "--at") && i + 1 < argc) {
      std::string list = argv[++i];
      size_t start = 0;
      while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string text = list.substr(start, comma - start);
        const int64_t frame = FrameOf(text);
        if (!frame) return Usage();
        stills.push_back({text, frame});
        start = comma + 1;
      }
    } else {
      return Usage();
    }
  }
  if (folder.empty() || stills.empty()) return Usage();
  std::stable_sort(stills.begin(), stills.end(),
                   [](const Still& a, const Still& b) { return a.frame < b.frame; });

  const int width = platform::kPictureWidth;
  const int height = platform::kPictureHeight;
  std::string error;
  if (!CreateGlesContext(width, height, &error) ||
      !gl_subset::StartGlSubset(GlesProcAddress, &error)) {
    std::fprintf(stderr, "tessaline-subset-stills: %s\n", error.c_str());
    return 1;
  }
  platform::UseFixedStepClock(kFramesPerSecond, 1);
  startTick = platform::TickCount();
  PrepareShowContext(width, height);
  BeginShowFrames();

  RgbPicture picture;
  picture.width = width;
  picture.height = height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 3);
  int status = 0;
  for (const Still& still : stills) {
    bool goesOn = true;
    while (goesOn && platform::FixedStepFrame() < still.frame - 1) {
      goesOn = RenderShowFrameWithoutPixels();
    }
    if (!goesOn || (platform::FixedStepFrame() < still.frame && !RenderShowFrame())) {
      std::fprintf(stderr, "tessaline-subset-stills: the show ends before %s s\n",
                   still.text.c_str());
      status = 1;
      break;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.pixels.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
      std::memcpy(picture.pixels.data() + y * row, bottomUp.data() + (height - 1 - y) * row, row);
    }
    const std::string path = folder + "/still_" + still.text + "s.png";
    if (!WriteRgbPng(path, picture, &error)) {
      std::fprintf(stderr, "tessaline-subset-stills: %s\n", error.c_str());
      status = 1;
      break;
    }
    std::printf("%s\n", path.c_str());
  }
  gl_subset::StopGlSubset();
  DestroyGlesContext();
  return status;
}
