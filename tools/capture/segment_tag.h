// The tag a --segment video carries in its container's comment, so that
// --join can tell which parts belong together, in which order, and whether
// any is missing, doubled or overlapping, without trusting file names.
#pragma once
#include <cstdint>
#include <string>

struct SegmentTag {
  int index = 0;      // i of i/N, 1-based
  int count = 0;      // N
  int64_t first = 0;  // show frames of this part, inclusive
  int64_t last = 0;
  int64_t wholeFirst = 0;  // show frames of all N parts together
  int64_t wholeLast = 0;
  std::string fps;  // as FrameRate::Text() writes it
  int width = 0;
  int height = 0;
  bool lossless = false;
};

std::string FormatSegmentTag(const SegmentTag& tag);

// False when the text is not a segment tag (a video made without --segment).
bool ParseSegmentTag(const std::string& text, SegmentTag* tag);
