// The program's icon for desktops: the compass-star badge cut out exactly as
// the scenes composite it (colour added over the background darkened by its
// mask), so its drop shadow comes along, written as RGBA PNG files in the
// hicolor theme's layout.
#pragma once
#include <string>

#include "tools/imagegen/raster.h"

// Sizes written, in pixels; the hicolor theme has a folder per size.
constexpr int kIconSizes[] = {32, 48, 64, 128, 256};

// The badge pair (image premultiplied by its coverage, mask = 1 - coverage)
// cropped to the badge and averaged down to size x size, alpha straight.
Image EmblemIcon(const Image& image, const Image& mask, int size);

// Writes <themeDir>/<size>x<size>/apps/tessaline.png for every size in
// kIconSizes, creating the folders. Returns false with a message on failure.
bool WriteEmblemIcons(const std::string& themeDir, const Image& image, const Image& mask);
