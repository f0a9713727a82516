// --contact-sheet FILE.png: a still from the middle of each scene slot on one
// labelled sheet.
#include <cstdio>
#include <vector>

#include "tools/capture/capture_modes.h"
#include "tools/capture/contact_sheet.h"
#include "tools/capture/label_text.h"
#include "tools/capture/png_file.h"
#include "tools/capture/progress_bar.h"
#include "tools/capture/show_runner.h"

// Picks the middle frame of each scene slot inside the capture range, draws only those frames, and
// lays the stills out with a title on one PNG.
int RunContactSheetCapture(const CaptureOptions& options, const ShowSchedule& schedule) {
  const FrameRange range = CaptureFrameRange(options, schedule);
  std::vector<ContactStill> stills;
  for (int slot = 0; slot < kShowSceneCount; ++slot) {
    const SlotFrames& frames = schedule.slots[slot];
    // Integer halving: a slot covering frames 100..161 gives 130.
    const int64_t middle = (frames.first + frames.last) / 2;
    if (middle < range.first) continue;  // before --from
    // Stops at the first slot whose middle is past range.last; no later slot is examined.
    if (middle > range.last) break;
    ContactStill still;
    still.slot = slot;
    still.frame = middle;
    still.seconds = FrameSeconds(middle, options.fps);
    stills.push_back(still);
  }
  // Checked before the font or GL is opened, so there is nothing to close when it fails.
  if (stills.empty()) {
    return CaptureError(kExitBadArguments, "no slot has its middle between --from and --to");
  }
  std::string error;
  // Opened before the show starts, so a failure here leaves no show to stop.
  if (!OpenLabelFont(&error)) return CaptureError(kExitFailure, error);
  if (!StartShow(options.fps, options.RenderWidth(), options.RenderHeight(), &error)) {
    return CaptureError(kExitFailure, "cannot render offscreen: " + error);
  }
  if (!ShowFilesUsable(options)) {
    StopShow();
    return kExitFailure;
  }
  // The last still's frame is the progress total.
  const int64_t lastFrame = stills.back().frame;
  StartProgress("Rendering contact sheet", lastFrame);
  // Only the middle frames are drawn; the others run without pixels.
  for (ContactStill& still : stills) {
    // FastForwardCapture has already stopped the show when it returns a code.
    if (const int code = FastForwardCapture(still.frame)) return code;
    if (!DrawNextShowFrame()) {
      StopShow();
      return CaptureError(kExitFailure,
                          "the show ended before frame " + std::to_string(still.frame));
    }
    UpdateProgress(still.frame, ShowSlot());
    // Read before the next fast-forward moves the show on.
    still.picture = ReadShowPicture(options);
  }
  // Stopped once every still holds its picture; composing the sheet needs no GL.
  StopShow();

  char title[200];
  std::snprintf(title, sizeof title, "Tessaline: the middle of each scene slot (%s fps, %dx%d)",
                options.fps.Text().c_str(), options.width, options.height);
  const RgbImage sheet = ComposeContactSheet(stills, title);
  // Kept open until the sheet is composed, since the sheet carries text labels.
  CloseLabelFont();
  if (!WritePngFile(options.outputPath, sheet, &error)) return CaptureError(kExitFailure, error);
  char summary[512];
  std::snprintf(summary, sizeof summary, "Wrote %s: %zu slots, %dx%d, in %s",
                options.outputPath.c_str(), stills.size(), sheet.width, sheet.height,
                FormatDuration(ProgressElapsedSeconds()).c_str());
  FinishProgress(summary);
  return 0;
}
