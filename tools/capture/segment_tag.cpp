// Segment tags; see segment_tag.h.
#include "tools/capture/segment_tag.h"

#include <cinttypes>
#include <cstdio>

namespace {
// The same layout FormatSegmentTag writes, except that the widths 63 and 15 keep the two %s fields
// within fps[64] and codec[16]. %s stops at whitespace.
const char* const kFormat = "tessaline-segment %d/%d frames %" PRId64 "-%" PRId64 " of %" PRId64
                            "-%" PRId64 " fps %63s size %dx%d codec %15s";
}

std::string FormatSegmentTag(const SegmentTag& t) {
  char text[512];
  std::snprintf(text, sizeof text,
                "tessaline-segment %d/%d frames %" PRId64 "-%" PRId64 " of %" PRId64 "-%" PRId64
                " fps %s size %dx%d codec %s",
                t.index, t.count, t.first, t.last, t.wholeFirst, t.wholeLast, t.fps.c_str(),
                t.width, t.height, t.lossless ? "ffv1" : "h264");
  return text;
}

bool ParseSegmentTag(const std::string& text, SegmentTag* tag) {
  // The tag is filled in a local copy, so *tag is left unchanged on any failure.
  SegmentTag t;
  char fps[64] = "";
  char codec[16] = "";
  int consumed = 0;
  // %n stores how many characters were read but is not counted in sscanf's result, hence 10 rather
  // than 11. Requiring consumed to equal the size rejects trailing text.
  const std::string format = std::string(kFormat) + "%n";
  if (std::sscanf(text.c_str(), format.c_str(), &t.index, &t.count, &t.first, &t.last,
                  &t.wholeFirst, &t.wholeLast, fps, &t.width, &t.height, codec, &consumed) != 10 ||
      static_cast<size_t>(consumed) != text.size()) {
    return false;
  }
  const std::string codecName = codec;
  if (codecName != "ffv1" && codecName != "h264") return false;
  // Part numbers must lie in 1..N and the part's frames within the whole's range. For example,
  // "2/3 frames 101-200 of 1-300" passes.
  if (t.count < 1 || t.index < 1 || t.index > t.count || t.first > t.last ||
      t.wholeFirst > t.wholeLast || t.first < t.wholeFirst || t.last > t.wholeLast) {
    return false;
  }
  t.fps = fps;
  t.lossless = codecName == "ffv1";
  *tag = t;
  return true;
}
