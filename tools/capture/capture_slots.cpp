// --slots: the show's slot schedule at the capture's frame rate, one line per
// scene slot, for scripts that want each slot's frames or middle without
// writing the durations down again.
#include <cstdio>

#include "show_state/show_slots.h"
#include "tools/capture/capture_modes.h"

int PrintSlotSchedule(const CaptureOptions& options, const ShowSchedule& schedule) {
  std::printf("# slot first last start_s end_s middle_s name (at %s fps)\n",
              options.fps.Text().c_str());
  for (int slot = 0; slot < kShowSceneCount; ++slot) {
    const SlotFrames& frames = schedule.slots[slot];
    const int64_t middle = (frames.first + frames.last) / 2;
    std::printf("%d %lld %lld %.3f %.3f %.3f %s\n", slot, static_cast<long long>(frames.first),
                static_cast<long long>(frames.last), FrameSeconds(frames.first, options.fps),
                FrameSeconds(frames.last, options.fps), FrameSeconds(middle, options.fps),
                kShowSlotNames[slot]);
  }
  return 0;
}
