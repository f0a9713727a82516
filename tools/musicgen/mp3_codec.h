// MP3 in and out: encoding planar float audio with LAME (constant bit rate,
// with the Info tag that lets decoders drop the encoder delay), and decoding
// a file with libmpg123 for checks and measurements.
#pragma once
#include <string>
#include <vector>

// Returns the MP3 bytes; on failure returns nothing and sets `error`.
std::vector<unsigned char> EncodeMp3(const float* left, const float* right, size_t frames,
                                     int sampleRate, int kilobitsPerSecond, std::string& error);

struct DecodedAudio {
  long sampleRate = 0;
  int channels = 0;
  std::vector<float> left, right;  // right == left for mono files
  std::string error;               // empty on success
};

DecodedAudio DecodeMp3File(const std::string& path);
