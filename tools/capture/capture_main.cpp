// tessaline-capture: renders the show offline on a fixed-step clock into a
// video, PNG stills or a contact sheet, or measures its frame times.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "platform/message_box.h"
#include "resources/data_files.h"
#include "resources/data_folder.h"
#include "tools/capture/capture_modes.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/output_file.h"
#include "tools/capture/show_schedule.h"

namespace {

void OnInterrupt(int) { captureInterrupted = 1; }

bool IsReadableFile(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 && S_ISREG(info.st_mode) && access(path, R_OK) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A headless tool, even when DISPLAY is set: the show's messages (a model
  // that fails to load) go to standard error only.
  platform::UseStandardErrorOnly();
  CaptureOptions options;
  std::string error;
  if (!ParseCaptureOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "tessaline-capture: %s\nTry 'tessaline-capture --help'.\n", error.c_str());
    return kExitBadArguments;
  }
  if (options.help) {
    std::fputs(CaptureUsage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tessaline-capture %s\n", TESSALINE_VERSION);
    return 0;
  }
  // The schedule needs neither data nor GL: it is the slot table's arithmetic.
  if (options.mode == CaptureMode::Slots) {
    return PrintSlotSchedule(options, PredictShowSchedule(options.fps));
  }
  // The data folder is chosen once, here; everything after reads from it.
  if (!LocateDataFolder()) {
    return CaptureError(kExitFailure, "no data/ folder: looked for " + DataPlacesSearched("") +
                                          "; run it in the directory that holds data/ "
                                          "(the build directory) or install Tessaline");
  }
  if ((options.mode == CaptureMode::Video || options.mode == CaptureMode::Join) &&
      !IsReadableFile(DataPath(kMusicFileName).c_str())) {
    return CaptureError(kExitFailure, "the soundtrack " + DataPlacesSearched(kMusicFileName) +
                                          " is missing or unreadable");
  }

  // Where the output cannot go is said before anything is loaded or drawn.
  if (options.mode == CaptureMode::Video || options.mode == CaptureMode::ContactSheet) {
    const std::string problem = OutputPathProblem(options.outputPath);
    if (!problem.empty()) return CaptureError(kExitFailure, problem);
  } else if (options.mode == CaptureMode::Stills) {
    struct stat info {};
    if (stat(options.stillDir.c_str(), &info) == 0 &&
        (!S_ISDIR(info.st_mode) || access(options.stillDir.c_str(), W_OK | X_OK) != 0)) {
      return CaptureError(kExitFailure,
                          "cannot write stills into " + options.stillDir +
                              (S_ISDIR(info.st_mode) ? ": not writable" : ": not a folder"));
    }
  }

  const ShowSchedule schedule = PredictShowSchedule(options.fps);
  if (options.mode != CaptureMode::Join && CaptureFrameLimit(options, schedule) < 1) {
    return CaptureError(kExitBadArguments,
                        "--to " + options.end.text + " ends before the first frame (at " +
                            std::to_string(FrameSeconds(1, options.fps)) + " s)");
  }

  if (options.mode != CaptureMode::Join && options.hasStart) {
    const int64_t first = FirstFrameAtOrAfter(options.start, options.fps);
    if (first > CaptureFrameLimit(options, schedule)) {
      char text[256];
      std::snprintf(text, sizeof text,
                    "--from %s is after the %s last frame (frame %lld, at %.3f s)",
                    options.start.text.c_str(), options.hasEnd ? "--to's" : "show's",
                    static_cast<long long>(CaptureFrameLimit(options, schedule)),
                    FrameSeconds(CaptureFrameLimit(options, schedule), options.fps));
      return CaptureError(kExitBadArguments, text);
    }
  }
  if (options.segmentCount > 0) {
    const FrameRange range = CaptureFrameRange(options, schedule);
    if (range.first > range.last) {
      return CaptureError(kExitBadArguments, "--segment " + std::to_string(options.segmentIndex) +
                                                 "/" + std::to_string(options.segmentCount) +
                                                 ": more parts than frames");
    }
  }

  // A broken pipe to ffmpeg is reported by write(), not by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  std::signal(SIGHUP, OnInterrupt);  // the terminal closed: stop as for Ctrl-C
  // ffmpeg's status is read with waitpid, which an inherited "ignore" breaks.
  std::signal(SIGCHLD, SIG_DFL);

  switch (options.mode) {
    case CaptureMode::Video: return RunVideoCapture(options, schedule);
    case CaptureMode::Stills: return RunStillsCapture(options, schedule);
    case CaptureMode::ContactSheet: return RunContactSheetCapture(options, schedule);
    case CaptureMode::Bench: return RunBenchCapture(options, schedule);
    case CaptureMode::Join: return RunJoinCapture(options, schedule);
    case CaptureMode::Slots: return PrintSlotSchedule(options, schedule);
  }
  return kExitFailure;
}
