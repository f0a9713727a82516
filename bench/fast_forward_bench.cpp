// Fast-forward speed: the whole show at 60 fps run without pixels, as
// tessaline-capture --from and tessaline --start do, on the offscreen
// context at 800 x 600. Prints frames per second per scene slot and the time
// to the end. Run it in a directory holding data/:
//   cd build && ./bench/fast_forward_bench
#include <chrono>
#include <cstdio>
#include <string>

#include "app/fast_forward.h"
#include "app/show_startup.h"
#include "platform/clock.h"
#include "platform/offscreen_context.h"
#include "platform/picture_size.h"
#include "show_state/frame_clock.h"
#include "show_state/scene_timeline.h"

int main() {
  using Clock = std::chrono::steady_clock;
  std::string error;
  if (!platform::CreateOffscreenContext(platform::kPictureWidth, platform::kPictureHeight,
                                        &error)) {
    std::fprintf(stderr, "fast_forward_bench: %s\n", error.c_str());
    return 1;
  }
  platform::UseFixedStepClock(60);
  startTick = platform::TickCount();
  PrepareShowContext(platform::kPictureWidth, platform::kPictureHeight);
  BeginShowFrames();

  double slotSeconds[kSceneSlotCount] = {};
  long slotFrames[kSceneSlotCount] = {};
  const auto begin = Clock::now();
  for (;;) {
    const auto frameStart = Clock::now();
    if (!RenderShowFrameWithoutPixels()) break;
    const int slot = sceneTimeline.sceneSlot;
    slotSeconds[slot] += std::chrono::duration<double>(Clock::now() - frameStart).count();
    ++slotFrames[slot];
  }
  const double total = std::chrono::duration<double>(Clock::now() - begin).count();
  std::printf("Fast-forward at 60 fps, 800x600, frames without pixels\n");
  std::printf(" slot  frames  seconds  frames/s\n");
  long frames = 0;
  for (int slot = 0; slot < kShowSceneCount; ++slot) {
    frames += slotFrames[slot];
    std::printf("%5d %7ld %8.2f %9.0f\n", slot, slotFrames[slot], slotSeconds[slot],
                slotSeconds[slot] > 0 ? slotFrames[slot] / slotSeconds[slot] : 0.0);
  }
  std::printf("  all %7ld %8.2f %9.0f   (to the end of the show)\n", frames, total, frames / total);
  platform::DestroyOffscreenContext();
  return 0;
}
