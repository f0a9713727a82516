// Writes an RGB picture as a PNG file (8 bits per channel, no time stamp or
// other varying chunk, so the same picture always gives the same bytes).
#pragma once
#include <string>

#include "tools/capture/frame_pixels.h"

bool WritePngFile(const std::string& path, const RgbImage& image, std::string* error);
