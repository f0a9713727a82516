// The contact sheet: one still from the middle of each scene slot, shrunk to
// a thumbnail and laid out in a grid, each labelled with its slot and show time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/capture/frame_pixels.h"

struct ContactStill {
  int slot = 0;
  int64_t frame = 0;
  double seconds = 0.0;  // clock reading of the frame
  RgbImage picture;      // full size; shrunk when the sheet is composed
};

constexpr int kContactColumns = 5;
constexpr int kContactThumbWidth = 320;

// Needs the label font open (label_text.h).
RgbImage ComposeContactSheet(const std::vector<ContactStill>& stills, const std::string& title);
