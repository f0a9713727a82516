// musicgen: composes, synthesises, masters and encodes the soundtrack into
// the data folder given, under the name the demo opens.
//   musicgen DATA-DIR [--spectrogram PICTURE.png]
// Prints the figures a reviewer wants (times, duration, loudness, true peak,
// size), measured again on the decoded MP3. Writes the file atomically.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

#include "loudness.h"
#include "mastering.h"
#include "mixdown.h"
#include "mp3_codec.h"
#include "oscillators.h"
#include "resources/data_files.h"
#include "score.h"
#include "spectrogram.h"

// Processor time of the process as std::clock reports it, printed beside the wall-clock total.
static double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

static double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int main(int argc, char** argv) {
  std::string dataDir, spectrogramPath;
  // A --spectrogram with no path after it, any other dash option, or a second directory falls
  // through to the usage message; usage errors exit 2, runtime failures exit 1.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--spectrogram") == 0 && i + 1 < argc)
      spectrogramPath = argv[++i];
    else if (argv[i][0] != '-' && dataDir.empty())
      dataDir = argv[i];
    else {
      std::fprintf(stderr, "usage: musicgen DATA-DIR [--spectrogram PICTURE.png]\n");
      return 2;
    }
  }
  if (dataDir.empty()) {
    std::fprintf(stderr, "usage: musicgen DATA-DIR [--spectrogram PICTURE.png]\n");
    return 2;
  }
  const std::string output = dataDir + "/" + kMusicFileName;

  // One start point for all timings; each phase's duration is the elapsed total minus the phases
  // before it.
  const auto start = std::chrono::steady_clock::now();
  const Score& score = SoulScore();
  CompiledScore compiled;
  // CompileScore reports a faulty score by throwing; the message is printed and nothing is
  // written.
  try {
    compiled = CompileScore(score);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "musicgen: score error: %s\n", error.what());
    return 1;
  }
  // Length rounded to the nearest frame, e.g. an end of 10.5 s at 44100 Hz gives 463050 frames;
  // every later buffer and slice is bounded by it.
  const size_t frames = static_cast<size_t>(std::llround(score.endSeconds * kSampleRate));
  StereoBuffer mix = MixScore(score, compiled, frames, 2);
  const double synthSeconds = SecondsSince(start);

  MasterSettings settings;
  // Encoding trims the top octave and adds a little overshoot: aim slightly
  // loud and well under the -1 dBTP limit so that the decoded file lands on target.
  settings.targetLufs = -13.8;
  settings.ceilingDbTp = -2.4;
  settings.airDb = 2.5;
  settings.fadeEndSeconds = score.endSeconds;
  // The fade covers the last fadeSeconds of the score, reaching zero at its end.
  settings.fadeStartSeconds = score.endSeconds - score.fadeSeconds;
  // MasterMix replaces mix with the mastered signal, so the encoder, the section meters and the
  // spectrogram below all see the mastered audio.
  MasterReport master = MasterMix(mix, settings);
  const double masterSeconds = SecondsSince(start) - synthSeconds;

  std::string error;
  std::vector<unsigned char> mp3 =
      EncodeMp3(mix.left.data(), mix.right.data(), frames, 44100, 192, error);
  // An empty result means the encoder failed and has filled error.
  if (mp3.empty()) {
    std::fprintf(stderr, "musicgen: %s\n", error.c_str());
    return 1;
  }
  const double encodeSeconds = SecondsSince(start) - synthSeconds - masterSeconds;

  // The MP3 goes to a .part file first and is renamed over the output only when every byte is
  // written and fclose succeeds, so a failed run leaves any previous file in place; the partial
  // file is removed.
  std::string temporary = output + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  bool written = file && std::fwrite(mp3.data(), 1, mp3.size(), file) == mp3.size();
  if (file && std::fclose(file) != 0) written = false;
  if (!written || std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::fprintf(stderr, "musicgen: cannot write %s\n", output.c_str());
    std::remove(temporary.c_str());
    return 1;
  }
  const double totalSeconds = SecondsSince(start);

  std::printf(
      "musicgen: synthesis %.2f s, mastering %.2f s, encoding %.2f s, total %.2f s (%.2f s of "
      "CPU)\n",
      synthSeconds, masterSeconds, encodeSeconds, totalSeconds, CpuSeconds());
  std::printf(
      "musicgen: master gain %+.2f dB, deepest limiting %.2f dB (%.1f %% of the time over 1 dB), "
      "%.2f LUFS before encoding\n",
      master.gainDb, master.maxReductionDb, master.limitedPercent, master.loudnessLufs);

  // The written file is decoded and measured again, so the printed duration, loudness and true
  // peak are those of the file on disk.
  DecodedAudio decoded = DecodeMp3File(output);
  if (!decoded.error.empty()) {
    std::fprintf(stderr, "musicgen: the written file does not decode: %s\n", decoded.error.c_str());
    return 1;
  }
  size_t decodedFrames = decoded.left.size();
  std::printf(
      "musicgen: %s: %zu bytes, %ld Hz, %d channels, %.3f s, %.2f LUFS, true peak %.2f dBTP\n",
      output.c_str(), mp3.size(), decoded.sampleRate, decoded.channels,
      static_cast<double>(decodedFrames) / decoded.sampleRate,
      IntegratedLoudness(decoded.left.data(), decoded.right.data(), decodedFrames,
                         decoded.sampleRate),
      TruePeakDb(decoded.left.data(), decoded.right.data(), decodedFrames, decoded.sampleRate));

  // Per-section level, so a listener who cannot listen can still see the shape.
  for (size_t i = 0; i < score.sections.size(); ++i) {
    // A section runs to the next one's start, and the last one to the end of the score; both ends
    // are clamped to the buffer length.
    const double from = score.sections[i].startSeconds;
    const double to =
        i + 1 < score.sections.size() ? score.sections[i + 1].startSeconds : score.endSeconds;
    const size_t first = std::min(frames, static_cast<size_t>(from * kSampleRate));
    const size_t end = std::min(frames, static_cast<size_t>(to * kSampleRate));
    // Measured on the mastered mix, not on the decoded file.
    std::printf("musicgen:   %-10s %7.2f s  %6.1f LUFS\n", score.sections[i].name.c_str(), from,
                IntegratedLoudness(mix.left.data() + first, mix.right.data() + first, end - first,
                                   kSampleRate));
  }

  if (!spectrogramPath.empty()) {
    std::vector<float> mono(frames);
    // The spectrogram is drawn from a mono average with a mark at each section start; a failure
    // here exits 1 even though the MP3 is already written.
    for (size_t n = 0; n < frames; ++n) mono[n] = 0.5f * (mix.left[n] + mix.right[n]);
    std::vector<double> marks;
    for (const Section& section : score.sections) marks.push_back(section.startSeconds);
    if (!WriteSpectrogramPng(spectrogramPath, mono, kSampleRate, marks)) return 1;
  }
  return 0;
}
