// Still mode; see web_still.h. The frame arithmetic is the capture tool's
// own (tools/capture/show_time.h), so both draw the same frame for one T.
#include "web/web_still.h"

#include <GL/gl.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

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
struct Still {
  std::string timeText;
  int64_t frame = 1;
};
std::vector<Still> stills;
size_t nextStill = 0;
// Milliseconds of frames without pixels per animation frame.
constexpr double kSliceMs = 40.0;

void FinishStill() {
  emscripten_cancel_main_loop();
  if (nextStill < stills.size()) {
    std::fprintf(stderr, "The show ended before frame %lld.\n",
                 static_cast<long long>(stills[nextStill].frame));
  }
  platform::SetPageTitle("still ready");
}

void RunStillSlice() {
  const double sliceEnd = emscripten_get_now() + kSliceMs;
  while (nextStill < stills.size()) {
    const Still& still = stills[nextStill];
    if (platform::FixedStepFrame() < still.frame - 1) {
      if (!RenderShowFrameWithoutPixels()) break;
    } else {
      // Two times on one frame keep the same picture twice.
      if (platform::FixedStepFrame() < still.frame && !RenderShowFrame()) break;
      // The canvas is read as it is: the GL subset's last batch goes out first.
      glFlush();
      platform::KeepStillOnPage(still.timeText.c_str());
      ++nextStill;
    }
    if (emscripten_get_now() >= sliceEnd) return;
  }
  FinishStill();
}

}  // namespace

bool PrepareStill(const char* timesText, std::string* error) {
  const std::string list = timesText;
  size_t begin = 0;
  while (begin <= list.size()) {
    const size_t comma = std::min(list.find(',', begin), list.size());
    ShowTime time;
    if (!ParseShowTime(list.substr(begin, comma - begin), &time, error)) return false;
    const int64_t frame = FirstFrameAtOrAfter(time, kStillRate);
    if (!stills.empty() && frame < stills.back().frame) {
      *error =
          "the still times must increase (" + time.text + " after " + stills.back().timeText + ")";
      return false;
    }
    stills.push_back({time.text, frame});
    begin = comma + 1;
  }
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
