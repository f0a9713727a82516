// The generated soundtrack as the demo will play it: decoded with libmpg123,
// checked for format, constant bit rate, level, its fade to silence, clicks,
// an audible change at every cut of the show, and byte-identical regeneration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "loudness.h"
#include "mp3_codec.h"
#include "music_analysis.h"
#include "resources/data_files.h"
#include "show_state/show_slots.h"

// The cuts between the show's scenes, from its slot table.
static std::vector<double> SceneCuts() {
  std::vector<double> cuts;
  for (int slot = 1; slot < kShowSceneCount; ++slot) cuts.push_back(SlotStartSeconds(slot));
  return cuts;
}
static const std::vector<double> kCuts = SceneCuts();
static const double kShowEnd = SlotStartSeconds(kEndOfShowSlot);
static const std::string kMp3Path = std::string(TESSALINE_DATA_DIR) + "/" + kMusicFileName;

static std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decoded once for all tests of this file.
class SoulMp3 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    audio = new DecodedAudio(DecodeMp3File(kMp3Path));
    mono = new std::vector<float>(audio->left.size());
    for (size_t i = 0; i < mono->size(); ++i)
      (*mono)[i] = 0.5f * (audio->left[i] + audio->right[i]);
  }
  static void TearDownTestSuite() {
    delete audio;
    delete mono;
  }
  void SetUp() override { ASSERT_TRUE(audio->error.empty()) << audio->error; }
  static DecodedAudio* audio;
  static std::vector<float>* mono;
};
DecodedAudio* SoulMp3::audio = nullptr;
std::vector<float>* SoulMp3::mono = nullptr;

TEST_F(SoulMp3, StereoAt44100HzLastingTheShow) {
  EXPECT_EQ(audio->sampleRate, 44100);
  EXPECT_EQ(audio->channels, 2);
  double seconds = static_cast<double>(audio->left.size()) / audio->sampleRate;
  EXPECT_GE(seconds, kShowEnd - 0.05);
  EXPECT_LE(seconds, kShowEnd + 1.0);
}

// Walks the MPEG frame headers: every frame MPEG-1 layer III at 44.1 kHz with
// one bit rate of at least 192 kbit/s, frames back to back to the end.
TEST(SoulMp3File, PlainConstantBitRateStream) {
  std::vector<unsigned char> bytes = ReadBytes(kMp3Path);
  ASSERT_GT(bytes.size(), 1000u);
  ASSERT_FALSE(bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') << "no tags expected";
  static const int kBitrates[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                    112, 128, 160, 192, 224, 256, 320, 0};
  size_t at = 0, frames = 0;
  int bitrate = -1;
  while (at + 4 <= bytes.size()) {
    const unsigned char* h = &bytes[at];
    ASSERT_TRUE(h[0] == 0xFF && (h[1] & 0xFE) == 0xFA)
        << "no MPEG-1 layer III frame at byte " << at;
    int kbps = kBitrates[h[2] >> 4];
    int rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    ASSERT_EQ(rateIndex, 0) << "not 44.1 kHz at byte " << at;
    if (bitrate < 0) bitrate = kbps;
    ASSERT_EQ(kbps, bitrate) << "bit rate changes at byte " << at;
    at += 144 * kbps * 1000 / 44100 + padding;
    frames++;
  }
  EXPECT_EQ(at, bytes.size()) << "trailing bytes after the last frame";
  EXPECT_GE(bitrate, 192);
  EXPECT_GT(frames, 7000u);
}

TEST_F(SoulMp3, LoudnessAndTruePeakWithinBounds) {
  size_t n = audio->left.size();
  double lufs = IntegratedLoudness(audio->left.data(), audio->right.data(), n, audio->sampleRate);
  double peak = TruePeakDb(audio->left.data(), audio->right.data(), n, audio->sampleRate);
  std::printf("soul.mp3: %.2f LUFS integrated, true peak %.2f dBTP\n", lufs, peak);
  EXPECT_NEAR(lufs, -14.0, 2.0);
  EXPECT_LE(peak, -1.0);
}

// Calm titles, a climax in the last third, and a fade that reaches silence by the end.
TEST_F(SoulMp3, EnergyFollowsTheShowAndFadesOut) {
  const std::vector<float>& m = *mono;
  const double rate = audio->sampleRate;
  double titles = RmsDb(m, rate, 1.0, 13.0);
  double climax = RmsDb(m, rate, 137.0, 189.0);
  double middle = RmsDb(m, rate, 29.0, 122.0);
  EXPECT_LT(titles, middle - 3.0);
  EXPECT_GT(climax, middle);
  // The fade: the second before the last 1.35 s is 12 dB under the ending's start.
  EXPECT_LT(RmsDb(m, rate, kShowEnd - 2.35, kShowEnd - 1.35),
            RmsDb(m, rate, kShowEnd - 10.35, kShowEnd - 8.35) - 12.0);
  EXPECT_LT(RmsDb(m, rate, kShowEnd - 0.1, kShowEnd), -70.0);
  EXPECT_LT(RmsDb(m, rate, kShowEnd, kShowEnd + 2.0), -70.0);
  // The opening is heard at once, not after a silent lead-in.
  EXPECT_GT(RmsDb(m, rate, 0.0, 0.05), -45.0);
}

// Each cut brings a new section: an onset within 50 ms of the cut that
// stands out of the piece's ordinary onsets, and a different spectrum after it.
TEST_F(SoulMp3, EveryCutIsHeard) {
  const double rate = audio->sampleRate;
  const int hop = 220;  // 5 ms
  auto bands = BandEnergiesDb(*mono, rate, hop);
  std::vector<double> onset = OnsetStrength(bands);
  std::vector<double> sorted = onset;
  std::sort(sorted.begin(), sorted.end());
  double strongOnset = sorted[sorted.size() * 99 / 100];
  // Reference for "a different spectrum": how much it moves within sections.
  std::vector<double> within;
  for (double cut : kCuts) {
    double mid = cut - 7.0;
    within.push_back(ProfileDistance(MeanBands(bands, rate, hop, mid - 2.0, mid - 0.1),
                                     MeanBands(bands, rate, hop, mid + 0.1, mid + 2.0)));
  }
  std::sort(within.begin(), within.end());
  double typicalWithin = within[within.size() / 2];
  for (double cut : kCuts) {
    size_t from = static_cast<size_t>((cut - 0.05) * rate / hop),
           to = static_cast<size_t>((cut + 0.05) * rate / hop);
    double best = 0.0;
    for (size_t i = from; i <= to && i < onset.size(); ++i) best = std::max(best, onset[i]);
    double change = ProfileDistance(MeanBands(bands, rate, hop, cut - 2.0, cut - 0.1),
                                    MeanBands(bands, rate, hop, cut + 0.1, cut + 2.0));
    std::printf(
        "cut %7.2f s: onset %6.1f (strong %.1f), spectral change %.2f dB (within sections %.2f)\n",
        cut, best, strongOnset, change, typicalWithin);
    EXPECT_GE(best, strongOnset) << "no clear onset within 50 ms of " << cut << " s";
    EXPECT_GT(change, 1.25 * typicalWithin) << "the sound hardly changes at " << cut << " s";
  }
}

// The file starts from silence (no click as the demo starts the stream).
TEST_F(SoulMp3, StartsFromSilence) {
  EXPECT_LT(std::abs(audio->left[0]), 0.01f);
  EXPECT_LT(std::abs(audio->right[0]), 0.01f);
  EXPECT_LT(RmsDb(audio->left, audio->sampleRate, 0.0, 0.001), -40.0);
}

// Regenerating gives the very same bytes.
TEST(SoulMp3File, RegenerationIsByteIdentical) {
  const std::filesystem::path folder = std::filesystem::path(MUSIC_SCRATCH_DIR) / "again";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string command =
      std::string("\"") + MUSICGEN_PATH + "\" \"" + folder.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<unsigned char> again = ReadBytes((folder / kMusicFileName).string());
  std::vector<unsigned char> built = ReadBytes(kMp3Path);
  ASSERT_FALSE(built.empty());
  EXPECT_TRUE(again == built) << "a second run produced different bytes";
  std::filesystem::remove_all(folder);
}
