// Still mode; see web_still.h. The frame arithmetic is the capture tool's
// own (tools/capture/show_time.h), so both draw the same frame for one T.
#include "web/web_still.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>

#include "app/fast_forward.h"
#include "app/show_frame.h"
#include "app/show_startup.h"
#include "platform/clock.h"
#include "platform/music.h"
#include "platform_web/page_state.h"
#include "show_state/frame_clock.h"
#include "tools/capture/show_time.h"

namespace {

const FrameRate kStillRate{60, 1};
int64_t stillFrame = 1;
// Milliseconds of frames without pixels per animation frame.
constexpr double kSliceMs = 40.0;

void FinishStill(bool showGoesOn) {
  emscripten_cancel_main_loop();
  if (!showGoesOn) {
    std::fprintf(stderr, "The show ended before frame %lld.\n", static_cast<long long>(stillFrame));
  }
  platform::SetPageTitle("still ready");
}

void RunStillSlice() {
  const double sliceEnd = emscripten_get_now() + kSliceMs;
  while (platform::FixedStepFrame() < stillFrame - 1) {
    if (!RenderShowFrameWithoutPixels()) {
      FinishStill(false);
      return;
    }
    if (emscripten_get_now() >= sliceEnd) return;
  }
  FinishStill(RenderShowFrame());
}

}  // namespace

bool PrepareStill(const char* timeText, std::string* error) {
  ShowTime time;
  if (!ParseShowTime(timeText, &time, error)) return false;
  stillFrame = FirstFrameAtOrAfter(time, kStillRate);
  platform::UseFixedStepClock(kStillRate.numerator, kStillRate.denominator);
  platform::HoldMusicStream();
  startTick = platform::TickCount();  // 0: no frame has begun yet
  return true;
}

void DrawStill() {
  BeginShowFrames();
  // The frames before it run in slices of an animation frame each, so the
  // page stays responsive however far into the show the still is.
  emscripten_set_main_loop(RunStillSlice, 0, EM_FALSE);
}
