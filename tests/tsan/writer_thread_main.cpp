// The capture's writer thread under ThreadSanitizer: the render side hands
// frames over while the writer converts and feeds a real ffmpeg, through a
// finished video and through an abort in mid-stream. Built and run by
// scripts/tsan_writer.sh (its own small build: the encoder and what it uses).
//   writer_thread_tsan SOUNDTRACK.mp3 OUTPUT_FOLDER
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/capture/video_encoder.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

VideoSettings Settings(const std::string& output, const std::string& soundtrack, int frames) {
  VideoSettings s;
  s.outputPath = output;
  s.audioPath = soundtrack;
  s.fps.numerator = 30;
  s.audioSeconds = frames / 30.0;
  s.renderWidth = kWidth * 2;  // supersampled, so the writer averages down too
  s.renderHeight = kHeight * 2;
  s.supersample = 2;
  return s;
}

// Hands over frames whose content changes each time; false on failure.
bool Submit(int frames) {
  std::vector<uint8_t> rgba;
  for (int f = 0; f < frames; ++f) {
    rgba.resize(static_cast<size_t>(kWidth) * 2 * kHeight * 2 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + f * 13);
    if (!SubmitVideoFrame(&rgba)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOUNDTRACK.mp3 OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  // As in the capture: a broken pipe is reported by write(), not by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  const std::string soundtrack = argv[1];
  const std::string folder = argv[2];
  std::string error;

  if (!OpenVideoEncoder(Settings(folder + "/whole.mkv", soundtrack, 90), &error) || !Submit(90) ||
      !FinishVideoEncoder(&error)) {
    std::fprintf(stderr, "finished video failed: %s\n", error.c_str());
    return 1;
  }
  if (!OpenVideoEncoder(Settings(folder + "/aborted.mkv", soundtrack, 90), &error) || !Submit(20)) {
    std::fprintf(stderr, "aborted video failed to start: %s\n", error.c_str());
    return 1;
  }
  AbortVideoEncoder();
  std::printf("writer thread: 90 frames finished, 20 frames aborted\n");
  return 0;
}
