// Contact sheet layout; see contact_sheet.h.
#include "tools/capture/contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "tools/capture/label_text.h"

namespace {

constexpr int kGap = 12;
constexpr int kTitleHeight = 40;
constexpr int kLabelHeight = 28;
constexpr uint8_t kBackground[3] = {20, 20, 24};
constexpr uint8_t kTitleColour[3] = {235, 235, 240};
constexpr uint8_t kSlotColour[3] = {250, 210, 120};
constexpr uint8_t kTimeColour[3] = {190, 190, 200};

void Paste(RgbImage* sheet, const RgbImage& picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(&picture.pixels[static_cast<size_t>(y) * picture.width * 3],
                static_cast<size_t>(picture.width) * 3,
                &sheet->pixels[(static_cast<size_t>(top + y) * sheet->width + left) * 3]);
  }
}

}  // namespace

RgbImage ComposeContactSheet(const std::vector<ContactStill>& stills, const std::string& title) {
  RgbImage sheet;
  if (stills.empty()) return sheet;
  const RgbImage& first = stills.front().picture;
  const int thumbWidth = std::min(kContactThumbWidth, first.width);
  const int thumbHeight = thumbWidth * first.height / first.width;
  const int columns = std::min<int>(kContactColumns, static_cast<int>(stills.size()));
  const int rows = (static_cast<int>(stills.size()) + columns - 1) / columns;
  sheet.width = kGap + columns * (thumbWidth + kGap);
  sheet.height = kTitleHeight + rows * (thumbHeight + kLabelHeight + kGap);
  sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height * 3);
  for (size_t i = 0; i < sheet.pixels.size(); ++i) sheet.pixels[i] = kBackground[i % 3];

  DrawLabel(&sheet, kGap, kTitleHeight - 13, title, 20, kTitleColour);
  for (size_t i = 0; i < stills.size(); ++i) {
    const ContactStill& still = stills[i];
    const int left = kGap + static_cast<int>(i % columns) * (thumbWidth + kGap);
    const int top =
        kTitleHeight + static_cast<int>(i / columns) * (thumbHeight + kLabelHeight + kGap);
    Paste(&sheet, ShrinkImage(still.picture, thumbWidth, thumbHeight), left, top);
    const std::string slotText = "Slot " + std::to_string(still.slot);
    char timeText[48];
    std::snprintf(timeText, sizeof timeText, "%.2f s", still.seconds);
    const int baseline = top + thumbHeight + 20;
    DrawLabel(&sheet, left, baseline, slotText, 16, kSlotColour);
    DrawLabel(&sheet, left + thumbWidth - LabelWidth(timeText, 16), baseline, timeText, 16,
              kTimeColour);
  }
  return sheet;
}
