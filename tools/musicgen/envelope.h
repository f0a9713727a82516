// ADSR amplitude envelope stepped once per sample. Attack is linear, decay and
// release are exponential; the release starts from whatever level the note
// reached, so short notes never jump.
#pragma once
#include <algorithm>
#include <cmath>

struct Adsr {
  double attackStep, decayCoef, sustain, releaseCoef;
  double level = 0.0;
  int stage = 0;  // 0 attack, 1 decay/sustain, 2 release

  // times in seconds; decay and release are the time to fall by 60 dB
  Adsr(double attack, double decay, double sustainLevel, double release) {
    attackStep = 1.0 / (std::max(attack, 0.001) * 44100.0);
    decayCoef = std::exp(-6.907755 / (std::max(decay, 0.001) * 44100.0));
    sustain = sustainLevel;
    releaseCoef = std::exp(-6.907755 / (std::max(release, 0.002) * 44100.0));
  }
  void Release() { stage = 2; }
  double Next() {
    if (stage == 0) {
      level += attackStep;
      if (level >= 1.0) {
        level = 1.0;
        stage = 1;
      }
    } else if (stage == 1) {
      level = sustain + (level - sustain) * decayCoef;
    } else {
      level *= releaseCoef;
    }
    return level;
  }
};
