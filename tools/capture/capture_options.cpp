// Command-line parsing for tessaline-capture; see capture_options.h.
#include "tools/capture/capture_options.h"

#include <cstdlib>

#include "tools/capture/video_encoder.h"

namespace {

// Accepts only 1 to 9 decimal digits, with no sign or spaces, so strtol cannot overflow and the
// value fits an int once it is in [min, max]. For example, "08" gives 8, "-1" and "1e3" fail, and
// "1234567890" fails on its length alone.
bool ParseInteger(const std::string& text, long min, long max, int* value) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const long n = std::strtol(text.c_str(), nullptr, 10);
  if (n < min || n > max) return false;
  *value = static_cast<int>(n);
  return true;
}

bool ParseSize(const std::string& text, int* width, int* height, std::string* error) {
  // The text is split at the first x or X, and each side must be 1 to kMaxRenderWidth, so
  // "1024X768" is accepted and "1024x" is not.
  const size_t x = text.find_first_of("xX");
  int w = 0, h = 0;
  if (x == std::string::npos || !ParseInteger(text.substr(0, x), 1, kMaxRenderWidth, &w) ||
      !ParseInteger(text.substr(x + 1), 1, kMaxRenderWidth, &h)) {
    *error = "--size wants WIDTHxHEIGHT such as 1024x768, not '" + text + "'";
    return false;
  }
  // The 4:3 ratio is checked exactly in integers: 1024x768 gives 3072 = 3072, and 1000x750 passes,
  // while 1000x700 fails. Both sides are at most 8192, so the products cannot overflow.
  if (w * 3 != h * 4) {
    *error = "--size " + text + " is not 4:3 (the picture is 800x600; try 640x480 or 1024x768)";
    return false;
  }
  // With the ratio already exact, a width of at least 160 also means a height of at least 120.
  if (w < 160) {
    *error = "--size " + text + " is smaller than 160x120";
    return false;
  }
  *width = w;
  *height = h;
  return true;
}

// Items are split at commas and kept in the given order, duplicates included. An empty item, from
// a trailing comma or an empty --at, is passed to ParseShowTime as empty text.
bool ParseTimes(const std::string& text, std::vector<ShowTime>* times, std::string* error) {
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // For the last item comma is npos, so comma - start wraps to a huge count, which substr clamps
    // to the rest of the text.
    const std::string item = text.substr(start, comma - start);
    ShowTime t;
    if (!ParseShowTime(item, &t, error)) {
      *error = "--at: " + *error;
      return false;
    }
    times->push_back(t);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// The index is parsed with a minimum of 0 and then held to 1..n, so "0/4" and "5/4" get the same
// message. "2/4" gives index 2 and count 4.
bool ParseSegment(const std::string& text, int* index, int* count, std::string* error) {
  const size_t slash = text.find('/');
  int i = 0, n = 0;
  if (slash == std::string::npos || !ParseInteger(text.substr(0, slash), 0, kMaxSegments, &i) ||
      !ParseInteger(text.substr(slash + 1), 1, kMaxSegments, &n) || i < 1 || i > n) {
    *error = "--segment wants i/N with 1 <= i <= N <= " + std::to_string(kMaxSegments) +
             " (such as 2/4), not '" + text + "'";
    return false;
  }
  *index = i;
  *count = n;
  return true;
}

}  // namespace

std::string CaptureUsage() {
  // A raw string, printed unchanged by --help; the exit codes it lists are the ones in
  // capture_modes.h.
  return R"(Usage: tessaline-capture --out FILE.mp4 [OPTIONS]
       tessaline-capture --png DIR --at T1,T2,... [OPTIONS]
       tessaline-capture --contact-sheet FILE.png [OPTIONS]
       tessaline-capture --bench [OPTIONS]
       tessaline-capture --slots [--fps RATE]
       tessaline-capture --join PART... --out FILE

Renders the Tessaline show offline with the demo's own scene code, on a
fixed-step clock: frame k (k = 1, 2, ...) is drawn when the clock reads
k / fps seconds, so every run gives the same frames whatever the machine's
speed. No display and no sound card are needed. Like the demo, it reads
data/ in the working directory (the build directory), or the installed data
folder (../share/tessaline/data beside its own folder) where there is none.

What to make (exactly one):
  --out FILE            the whole show as an H.264 video (.mp4, .m4v, .mov or
                        .mkv) with the soundtrack data/soul.mp3 muxed in as
                        AAC; picture and sound start together at frame 0
  --png DIR --at T,...  PNG stills at those show times in seconds (such as
                        --at 10,42.5). The still for time T is the first frame
                        at or after T; the frames before it run without their
                        pixels (see --from), so it is the frame a capture from
                        the start draws. A time after the show's last frame is
                        an error.
                        Files: DIR/still_<T>s.png
  --contact-sheet FILE  one PNG with a still from the middle of each scene
                        slot, labelled with the slot and the show time
  --bench               no file: prints the frame time per scene slot (median
                        and slowest tenth in milliseconds, with frames per
                        second), the start-up time and the peak memory
  --slots               no file, nothing drawn: prints one line per scene slot,
                        "SLOT FIRST LAST START END MIDDLE NAME": its first and
                        last frame at --fps, the show times in seconds of its
                        first, last and middle frame, and its name
  --join PART... --out FILE
                        joins the parts of a --segment capture (given in any
                        order) into one video without re-encoding the picture,
                        with the whole soundtrack; the parts must cover their
                        range with no gap or overlap

Options:
  --fps RATE            frame rate: 60 (default), 30, 60000/1001, 29.97 ...
                        (1 to 1000). Some animations step once per frame, so
                        the rate changes them as it does in the demo.
  --size WxH            picture size, 4:3 (default 800x600); videos need a
                        width divisible by 8. The picture stays the same:
                        line widths scale with the size.
  --supersample K       render K x K times larger and average down (1 to 8)
  --from SECONDS        start the capture at the first frame at or after this
                        show time: the frames before it are run without
                        drawing their pixels (fast), so every frame is the
                        same as in a capture from the start; a video's
                        soundtrack is the matching part
  --to SECONDS          end the capture at this show time (a preview)
  --segment i/N         a video of the i-th of N parts that split the frames
                        (of --from/--to, or the whole show) evenly; each part
                        starts on a key frame. Join them with --join.
  --lossless            the video in FFV1 (lossless, .mkv only): decoded
                        frames equal the rendered ones exactly
  --keep-going          render even when a file of the show is missing or
                        damaged, with the demo's fallbacks (an image becomes
                        the default texture, a model draws nothing); without
                        it such a file is named and nothing is written
  -h, --help            this text
  --version             print the version and exit

A progress bar (frames, scene slot, elapsed and time left) is shown on
standard error when it is a terminal; otherwise only a summary line.
Output files are written under a temporary name and appear only complete.

Messages go to standard error only; no window or message box is opened.

Exit status: 0 done; 1 failure (no data/ folder, no soundtrack, a missing or
damaged file of the show, GL, encoder or write error); 2 bad arguments;
130 interrupted (SIGINT, SIGTERM or SIGHUP).
)";
}

bool ParseCaptureOptions(int argc, const char* const* argv, CaptureOptions* options,
                         std::string* error) {
  // Parsing fills a local copy, and *options is written only on success, so the caller's options
  // stay untouched after an error. A repeated option overwrites its earlier value.
  CaptureOptions parsed;
  int modes = 0;
  bool haveTimes = false;
  bool sawOut = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasInlineValue = false;
    // Only arguments starting with -- may carry =value: "--fps=30" splits into "--fps" and "30",
    // while "-h=1" stays whole and is rejected as unknown.
    if (arg.rfind("--", 0) == 0) {
      const size_t equals = arg.find('=');
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
        arg = arg.substr(0, equals);
        hasInlineValue = true;
      }
    }
    const bool takesValue = arg == "--out" || arg == "--png" || arg == "--at" ||
                            arg == "--contact-sheet" || arg == "--fps" || arg == "--size" ||
                            arg == "--supersample" || arg == "--to" || arg == "--from" ||
                            arg == "--segment";
    // Without =, a value-taking option consumes the next argument whatever it looks like, so in
    // "--out --bench" the output file is named --bench.
    if (takesValue && !hasInlineValue) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      value = argv[++i];
    } else if (!takesValue && hasInlineValue) {
      *error = arg + " takes no value";
      return false;
    }

    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
    } else if (arg == "--version") {
      parsed.version = true;
    } else if (arg == "--out" || arg == "--png" || arg == "--contact-sheet") {
      if (value.empty()) {
        *error = arg + " needs a non-empty path";
        return false;
      }
      // Every mode option counts, repeats included, so "--out a.mp4 --out b.mp4" makes two and is
      // refused below.
      ++modes;
      if (arg == "--out") {
        sawOut = true;
        parsed.mode = CaptureMode::Video;
        parsed.outputPath = value;
      } else if (arg == "--png") {
        parsed.mode = CaptureMode::Stills;
        parsed.stillDir = value;
      } else {
        parsed.mode = CaptureMode::ContactSheet;
        parsed.outputPath = value;
      }
    } else if (arg == "--join") {
      ++modes;
      parsed.mode = CaptureMode::Join;
      // Parts are taken up to the next argument starting with --, so "--join b.mkv a.mkv --out
      // all.mkv" collects two parts. A part's path cannot begin with --.
      while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
        parsed.joinParts.push_back(argv[++i]);
      }
      if (parsed.joinParts.empty()) {
        *error = "--join needs the part files";
        return false;
      }
    } else if (arg == "--from") {
      if (!ParseShowTime(value, &parsed.start, error)) {
        *error = "--from: " + *error;
        return false;
      }
      parsed.hasStart = true;
    } else if (arg == "--segment") {
      if (!ParseSegment(value, &parsed.segmentIndex, &parsed.segmentCount, error)) return false;
    } else if (arg == "--lossless") {
      parsed.lossless = true;
    } else if (arg == "--keep-going") {
      parsed.keepGoing = true;
    } else if (arg == "--bench") {
      ++modes;
      parsed.mode = CaptureMode::Bench;
    } else if (arg == "--slots") {
      ++modes;
      parsed.mode = CaptureMode::Slots;
    } else if (arg == "--at") {
      if (!ParseTimes(value, &parsed.stillTimes, error)) return false;
      haveTimes = true;
    } else if (arg == "--fps") {
      if (!ParseFrameRate(value, &parsed.fps, error)) return false;
    } else if (arg == "--size") {
      if (!ParseSize(value, &parsed.width, &parsed.height, error)) return false;
    } else if (arg == "--supersample") {
      if (!ParseInteger(value, 1, kMaxSupersample, &parsed.supersample)) {
        *error = "--supersample wants a whole number from 1 to " + std::to_string(kMaxSupersample) +
                 ", not '" + value + "'";
        return false;
      }
    } else if (arg == "--to") {
      if (!ParseShowTime(value, &parsed.end, error)) {
        *error = "--to: " + *error;
        return false;
      }
      // A zero numerator is zero seconds whatever the denominator, so every spelling of 0 is
      // refused here.
      if (parsed.end.numerator == 0) {
        *error = "--to must be later than 0 seconds";
        return false;
      }
      parsed.hasEnd = true;
    } else {
      *error = "unknown argument '" + std::string(argv[i]) + "'";
      return false;
    }
  }
  // --join names its output with --out, which otherwise chooses a video.
  if (!parsed.joinParts.empty() && !parsed.help && !parsed.version) {
    if (!sawOut || modes != 2) {
      *error = "--join needs --out with the joined video's name";
      return false;
    }
    if (haveTimes || parsed.hasStart || parsed.hasEnd || parsed.segmentCount > 0) {
      *error = "--join takes only the parts and --out (the parts know their frames)";
      return false;
    }
    parsed.mode = CaptureMode::Join;
    modes = 1;
  }
  // --help or --version wins over missing or conflicting modes; only the per-option errors above
  // can stop it.
  if (parsed.help || parsed.version) {
    *options = parsed;
    return true;
  }
  if (modes == 0) {
    *error = "say what to make: --out, --png, --contact-sheet, --bench or --slots";
    return false;
  }
  if (modes > 1) {
    *error = "--out, --png, --contact-sheet, --bench and --slots go one at a time";
    return false;
  }
  if (parsed.mode == CaptureMode::Stills && !haveTimes) {
    *error = "--png needs --at with the show times of the stills";
    return false;
  }
  if (parsed.mode != CaptureMode::Stills && haveTimes) {
    *error = "--at goes with --png";
    return false;
  }
  // The times are compared as fractions by cross-multiplying: --from 1.5 (3/2) against --to 1
  // (1/1) gives 3 > 2 and is refused. Equal times pass, since the test is strict.
  if (parsed.hasStart && parsed.hasEnd &&
      parsed.start.numerator * parsed.end.denominator >
          parsed.end.numerator * parsed.start.denominator) {
    *error = "--from " + parsed.start.text + " is after --to " + parsed.end.text;
    return false;
  }
  if (parsed.segmentCount > 0 && parsed.mode != CaptureMode::Video) {
    *error = "--segment goes with --out";
    return false;
  }
  // --lossless is accepted with --join, but the join's container rule comes from the parts' tags
  // in RunJoinCapture, not from this flag.
  if (parsed.lossless && parsed.mode != CaptureMode::Video && parsed.mode != CaptureMode::Join) {
    *error = "--lossless goes with --out";
    return false;
  }
  if (parsed.lossless && parsed.mode == CaptureMode::Video &&
      VideoContainerFor(parsed.outputPath) != "matroska") {
    *error = "--lossless writes FFV1 in Matroska: name the video .mkv";
    return false;
  }
  // The render width is width times supersample: 2048x1536 with --supersample 4 renders 8192 wide
  // and passes, while 5 renders 10240 and fails. The 4:3 ratio keeps the height below the width.
  if (parsed.RenderWidth() > kMaxRenderWidth) {
    *error = "--size times --supersample renders " + std::to_string(parsed.RenderWidth()) +
             " pixels wide; at most " + std::to_string(kMaxRenderWidth);
    return false;
  }
  // An empty container name means the --out name has none of the listed extensions; this check
  // covers joins too.
  if ((parsed.mode == CaptureMode::Video || parsed.mode == CaptureMode::Join) &&
      VideoContainerFor(parsed.outputPath).empty()) {
    *error = "--out " + parsed.outputPath + ": name the video .mp4, .m4v, .mov or .mkv";
    return false;
  }
  // With 4:3, a width divisible by 8 gives a height divisible by 6, so both are even; 800x600
  // passes and 660x495 fails. Joins and contact sheets skip this rule.
  if (parsed.mode == CaptureMode::Video && (parsed.width % 8 != 0)) {
    *error = "--size " + std::to_string(parsed.width) + "x" + std::to_string(parsed.height) +
             ": a video needs a width divisible by 8 (even width and height)";
    return false;
  }
  *options = parsed;
  return true;
}
