// Text for labels on pictures, drawn with FreeType from the DejaVu Sans font
// that Debian installs (fonts-dejavu-core).
#pragma once
#include <string>

#include "tools/capture/frame_pixels.h"

// Opens the font; false with a reason if it cannot be found or read.
bool OpenLabelFont(std::string* error);
void CloseLabelFont();

// Draws text with its baseline at y, starting at x, pixelHeight pixels tall,
// blended over the picture in the given colour. Clipped to the picture.
void DrawLabel(RgbImage* image, int x, int baselineY, const std::string& text, int pixelHeight,
               const uint8_t colour[3]);

// Width in pixels of the text at that height.
int LabelWidth(const std::string& text, int pixelHeight);
