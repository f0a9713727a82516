// 8-bit RGB pictures in PNG files, top row first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 3
};

bool WriteRgbPng(const std::string& path, const RgbPicture& picture, std::string* error);
// Reads an 8-bit RGB or RGBA PNG (alpha dropped).
bool ReadRgbPng(const std::string& path, RgbPicture* picture, std::string* error);

// Peak signal-to-noise ratio over the RGB channels in dB; infinity when the
// pictures are equal, a negative number when their sizes differ.
double PeakSignalToNoise(const RgbPicture& a, const RgbPicture& b);
