// Final stage of the mix: rumble filter, a high shelf for air, fades, loudness normalisation to a
// target in LUFS and a look-ahead true-peak limiter.
#pragma once
#include "voices.h"

struct MasterSettings {
  double fadeStartSeconds;
  double fadeEndSeconds;  // silence from here on
  double targetLufs = -14.0;
  double ceilingDbTp = -2.0;  // leaves headroom for the MP3 encoder's overshoot
  double airDb = 0.0;         // high shelf above 8 kHz
};

struct MasterReport {
  double gainDb = 0.0;
  double maxReductionDb = 0.0;  // deepest limiter dip
  double limitedPercent = 0.0;  // share of the time the limiter takes off more than 1 dB
  double loudnessLufs = 0.0;
};

MasterReport MasterMix(StereoBuffer& mix, const MasterSettings& settings);
