// Figures of the demo's own frame machinery (no pass or fail):
//  - process start to the first frame shown, through the demo's entry steps
//    (audio, music stream, window creation with start-up loading, first frame);
//  - one F1 re-creation (teardown, new window in the other mode, loading);
//  - frames per second of the show loop in a fullscreen and a windowed window,
//    and offscreen (EGL, no X server), both as a bare frame (clear + present)
//    and as the show's frame at its current slot.
// The window figures need a display, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24 -noreset" build/bench/demo_frame_bench [SECONDS]
// With --startup-only [--windowed] it prints the first figure and ends (run
// it ten times for a median).
// Audio uses SDL_AUDIODRIVER=dummy unless a driver is named. Runs in the build
// directory (data/ beside it).
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/demo_window.h"
#include "app/show_frame.h"
#include "platform/clock.h"
#include "platform/music.h"
#include "platform/offscreen_context.h"
#include "platform/window.h"
#include "resources/data_files.h"
#include "resources/data_folder.h"
#include "show_state/frame_clock.h"
#include "show_state/scene_timeline.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Frames per second over `seconds`: a bare frame or the show's frame, then present.
double MeasureFps(bool showFrame, bool present, double seconds) {
  sceneTimeline = {};
  int frames = 0;
  const auto start = Clock::now();
  while (MsSince(start) < seconds * 1000.0) {
    if (showFrame) {
      // Keep the show in its first slot so that it never ends mid-measure.
      if (sceneTimeline.sceneTime > 20.0f) sceneTimeline.sceneTime = 0.0f;
      (void)RenderShowFrame();
    } else {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (present) {
      platform::PresentFrame();
    } else {
      glFinish();
    }
    ++frames;
  }
  return frames / (MsSince(start) / 1000.0);
}

void ChangeToBuildDirectory() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  const auto build = exe.parent_path().parent_path();
  if (std::filesystem::exists(build / "data")) std::filesystem::current_path(build, error);
}

}  // namespace

int main(int argc, char** argv) {
  // --startup-only: stop after the first frame, for a median over many starts.
  const bool startupOnly = argc > 1 && std::string(argv[1]) == "--startup-only";
  const bool startWindowed = startupOnly && argc > 2 && std::string(argv[2]) == "--windowed";
  const double seconds = argc > 1 && !startupOnly ? std::atof(argv[1]) : 3.0;
  ChangeToBuildDirectory();
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  // Process start to first frame: the demo's entry steps in order.
  startTick = platform::TickCount();
  const bool haveDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (haveDisplay) {
    const bool audio = platform::InitAudio();
    const std::string musicPath = DataPath(kMusicFileName);
    const bool music = audio && platform::OpenMusicStream(musicPath.c_str());
    if (!music) std::printf("note: no music stream (%s or audio missing)\n", musicPath.c_str());
    if (!CreateDemoWindow(kFirstWindowTitle, kWindowWidth, kWindowHeight, kWindowBits,
                          !startWindowed)) {
      std::printf("no window could be created\n");
      return 1;
    }
    frameClock.Start();
    (void)RenderShowFrame();
    platform::PresentFrame();
    glFinish();
    std::printf("process start to first frame shown: %u ms\n", platform::TickCount());
    if (startupOnly) {
      DestroyDemoWindow();
      return 0;
    }

    // F1 re-creations, alternating modes as the key does.
    constexpr int kToggles = 6;
    double toggleMs[2] = {0.0, 0.0};
    for (int i = 0; i < kToggles; ++i) {
      const auto start = Clock::now();
      DestroyDemoWindow();
      demoWindow.fullscreen = demoWindow.fullscreen ? 0 : 1;
      if (!CreateDemoWindow(kToggledWindowTitle, kWindowWidth, kWindowHeight, kWindowBits,
                            demoWindow.fullscreen)) {
        std::printf("re-creation failed\n");
        return 1;
      }
      glFinish();
      toggleMs[demoWindow.fullscreen] += MsSince(start);
    }
    std::printf("F1 re-creation, to windowed:   %.1f ms (mean of %d)\n",
                toggleMs[0] / (kToggles / 2), kToggles / 2);
    std::printf("F1 re-creation, to fullscreen: %.1f ms (mean of %d)\n",
                toggleMs[1] / (kToggles / 2), kToggles / 2);

    for (const bool fullscreen : {true, false}) {
      DestroyDemoWindow();
      CreateDemoWindow(kToggledWindowTitle, kWindowWidth, kWindowHeight, kWindowBits, fullscreen);
      int w = 0, h = 0;
      platform::ClientSize(&w, &h);
      const char* mode = fullscreen ? "fullscreen" : "windowed  ";
      for (int round = 0; round < 2; ++round) {
        std::printf("%s bare frame (clear + present): %7.1f fps\n", mode,
                    MeasureFps(false, true, seconds));
        std::printf("%s show frame, slot 0:           %7.1f fps\n", mode,
                    MeasureFps(true, true, seconds));
      }
    }
    DestroyDemoWindow();
  } else {
    std::printf("no DISPLAY: window figures skipped (run under xvfb-run)\n");
  }

  std::string error;
  if (!platform::CreateOffscreenContext(kWindowWidth, kWindowHeight, &error)) {
    std::printf("no offscreen context: %s\n", error.c_str());
    return 1;
  }
  frameClock.Start();
  std::printf("offscreen  bare frame (clear + finish):  %7.1f fps\n",
              MeasureFps(false, false, seconds));
  std::printf("offscreen  show frame, slot 0:           %7.1f fps\n",
              MeasureFps(true, false, seconds));
  platform::DestroyOffscreenContext();
  return 0;
}
