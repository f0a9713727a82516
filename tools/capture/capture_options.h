// The command line of tessaline-capture: what to produce (a video, stills, a
// contact sheet, frame-time figures or the slot schedule) and how (frame rate, size,
// supersampling, an early end). Parsing only; nothing is checked on disk.
#pragma once
#include <string>
#include <vector>

#include "platform/picture_size.h"
#include "tools/capture/show_time.h"

enum class CaptureMode { Video, Stills, ContactSheet, Bench, Join, Slots };

struct CaptureOptions {
  CaptureMode mode = CaptureMode::Video;
  std::string outputPath;               // --out video or --contact-sheet picture
  std::string stillDir;                 // --png
  std::vector<ShowTime> stillTimes;     // --at, as given
  FrameRate fps;                        // --fps, default 60
  int width = platform::kPictureWidth;  // --size, the picture's size
  int height = platform::kPictureHeight;
  int supersample = 1;  // --supersample
  bool hasEnd = false;  // --to
  ShowTime end;
  bool hasStart = false;  // --from: fast-forward to this show time first
  ShowTime start;
  int segmentIndex = 0;  // --segment i/N (1-based); 0: the whole range
  int segmentCount = 0;
  bool lossless = false;               // --lossless: FFV1 in Matroska
  std::vector<std::string> joinParts;  // --join PART...
  bool help = false;
  bool version = false;    // --version
  bool keepGoing = false;  // --keep-going: render a damaged show with the fallbacks

  int RenderWidth() const { return width * supersample; }
  int RenderHeight() const { return height * supersample; }
};

constexpr int kMaxRenderWidth = 8192;
constexpr int kMaxSupersample = 8;
constexpr int kMaxSegments = 10000;

// False with a one-line reason for bad arguments.
bool ParseCaptureOptions(int argc, const char* const* argv, CaptureOptions* options,
                         std::string* error);

// The --help text.
std::string CaptureUsage();
