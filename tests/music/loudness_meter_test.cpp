// The loudness and true-peak meters that the soundtrack is mastered and
// checked with: calibration, gating, frequency weighting, inter-sample peaks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "loudness.h"

static std::vector<float> Sine(double hz, double amplitudeDb, double seconds, double rate,
                               double phase = 0.0) {
  std::vector<float> out(static_cast<size_t>(seconds * rate));
  double amplitude = std::pow(10.0, amplitudeDb / 20.0);
  for (size_t n = 0; n < out.size(); ++n)
    out[n] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * n / rate + phase));
  return out;
}

static std::vector<float> Concat(std::initializer_list<std::vector<float>> parts) {
  std::vector<float> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Stereo 1 kHz sines: a sine at X dBFS in both channels reads X LUFS, at 44.1
// and 48 kHz alike; silence around it is gated away; quiet passages more than
// 10 LU down are dropped by the relative gate.
TEST(LoudnessMeter, CalibrationAndGating) {
  struct Case {
    const char* what;
    double rate;
    std::vector<float> signal;
    double expected;
  };
  const double r = 44100.0;
  std::vector<Case> cases = {
      {"-23 dBFS at 48 kHz", 48000.0, Sine(1000, -23, 20, 48000.0), -23.0},
      {"-23 dBFS at 44.1 kHz", r, Sine(1000, -23, 20, r), -23.0},
      {"-33 dBFS", r, Sine(1000, -33, 20, r), -33.0},
      {"silence around", r,
       Concat({std::vector<float>(441000, 0.0f), Sine(1000, -23, 20, r),
               std::vector<float>(441000, 0.0f)}),
       -23.0},
      {"-36/-23/-36 dB", r,
       Concat({Sine(1000, -36, 10, r), Sine(1000, -23, 60, r), Sine(1000, -36, 10, r)}), -23.0},
      {"-72 dB/-26 dB/-72 dB", r,
       Concat({Sine(1000, -72, 10, r), Sine(1000, -26, 20, r), Sine(1000, -72, 10, r)}), -26.0},
  };
  for (const Case& c : cases) {
    double lufs = IntegratedLoudness(c.signal.data(), c.signal.data(), c.signal.size(), c.rate);
    EXPECT_NEAR(lufs, c.expected, 0.1) << c.what;
  }
  std::vector<float> silence(44100 * 5, 0.0f);
  EXPECT_LE(IntegratedLoudness(silence.data(), silence.data(), silence.size(), r), -70.0);
}

TEST(LoudnessMeter, LowFrequenciesWeighLess) {
  std::vector<float> low = Sine(30, -20, 10, 44100.0), mid = Sine(1000, -20, 10, 44100.0);
  double lowLufs = IntegratedLoudness(low.data(), low.data(), low.size(), 44100.0);
  double midLufs = IntegratedLoudness(mid.data(), mid.data(), mid.size(), 44100.0);
  EXPECT_LT(lowLufs, midLufs - 3.0);
}

// A sine at a quarter of the sample rate, sampled 45 degrees off its crests,
// has sample peaks 3 dB below its real peak: only oversampling sees it.
TEST(LoudnessMeter, TruePeakFindsPeaksBetweenSamples) {
  std::vector<float> quarter = Sine(11025.0, -0.5, 1.0, 44100.0, M_PI / 4);
  float samplePeak = 0.0f;
  for (float s : quarter) samplePeak = std::max(samplePeak, std::abs(s));
  EXPECT_NEAR(GainToDb(samplePeak), -3.51, 0.05);
  EXPECT_NEAR(TruePeakDb(quarter.data(), quarter.data(), quarter.size(), 44100.0), -0.5, 0.3);

  std::vector<float> tone = Sine(997.0, -6.0, 1.0, 44100.0);
  EXPECT_NEAR(TruePeakDb(tone.data(), tone.data(), tone.size(), 44100.0), -6.0, 0.1);

  std::vector<float> left(1000, 0.0f), right(1000, 0.0f);
  right[500] = -0.5f;  // the louder channel counts, whatever its sign
  EXPECT_NEAR(TruePeakDb(left.data(), right.data(), left.size(), 44100.0), GainToDb(0.5), 0.01);
}
