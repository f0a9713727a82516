// The things tessaline-capture makes, each run to its end with its own
// messages; they return the process exit code. Shared here: the exit codes,
// the interrupt flag and the frame range every mode works within.
#pragma once
#include <csignal>
#include <cstdint>
#include <string>

#include "tools/capture/capture_options.h"
#include "tools/capture/frame_pixels.h"
#include "tools/capture/show_schedule.h"

constexpr int kExitFailure = 1;
constexpr int kExitBadArguments = 2;
constexpr int kExitInterrupted = 130;

// Set by SIGINT, SIGTERM and SIGHUP; every mode checks it once per frame.
extern volatile std::sig_atomic_t captureInterrupted;

// The last frame to capture: the show's last drawn frame, or the last one at
// or before --to.
int64_t CaptureFrameLimit(const CaptureOptions& options, const ShowSchedule& schedule);

// The frames a capture draws, first to last inclusive: --from to --to (or the
// whole show), and of those the i-th of N even parts for --segment i/N. Empty
// (first > last) when --from is after the end or a part would have no frames.
struct FrameRange {
  int64_t first = 1;
  int64_t last = 0;
};
FrameRange CaptureFrameRange(const CaptureOptions& options, const ShowSchedule& schedule);

// Runs the show without pixels up to just before `frame`, with the progress
// bar and the interrupt check along the way. 0 when there, otherwise the exit
// code after saying why (the show is stopped then).
int FastForwardCapture(int64_t frame);

// "tessaline-capture: <text>" on standard error; returns code.
int CaptureError(int code, const std::string& text);

// After StartShow: whether the show loaded every file it uses. Each missing
// or damaged one is named on standard error; without --keep-going that ends
// the capture (false: the caller stops the show and returns kExitFailure),
// with it the capture goes on with the demo's fallbacks and says so.
bool ShowFilesUsable(const CaptureOptions& options);

// The frame just drawn, read back as a picture of the output size.
RgbImage ReadShowPicture(const CaptureOptions& options);

int RunVideoCapture(const CaptureOptions& options, const ShowSchedule& schedule);
int RunStillsCapture(const CaptureOptions& options, const ShowSchedule& schedule);
int RunContactSheetCapture(const CaptureOptions& options, const ShowSchedule& schedule);
int RunBenchCapture(const CaptureOptions& options, const ShowSchedule& schedule);
int RunJoinCapture(const CaptureOptions& options, const ShowSchedule& schedule);
int PrintSlotSchedule(const CaptureOptions& options, const ShowSchedule& schedule);
