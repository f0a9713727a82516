// Entry sequence and main loop; see demo_main.h.
#include "app/demo_main.h"

#include <GL/gl.h>

#include <string>

#include "app/demo_options.h"
#include "app/demo_window.h"
#include "app/fast_forward.h"
#include "app/key_state.h"
#include "app/show_frame.h"
#include "app/show_startup.h"
#include "app/window_procedure.h"
#include "platform/clock.h"
#include "platform/end_signals.h"
#include "platform/message_box.h"
#include "platform/music.h"
#include "platform/sdl_shutdown.h"
#include "platform/window.h"
#include "platform/window_events.h"
#include "resources/data_files.h"
#include "resources/data_folder.h"
#include "show_state/frame_clock.h"
#include "show_state/mesh_lists.h"

namespace {

// A window that could not be had is a failure, unless the viewer chose to
// end rather than play in a window.
int WindowFailureExitCode() { return demoWindow.declinedWindowed ? kExitNormal : kExitFailure; }

// --start: the frame the show is shown from; 0 once it is playing normally.
int64_t fastForwardTo = 0;

// The frames before the start have run: from here on the show runs on the
// real clock, which goes on from the fixed clock's reading, with the music
// at the time of the next frame.
void EndFastForward() {
  platform::ContinueWithRealClock();
  BeginShowFrames();
  platform::ReleaseMusicStreamAt(static_cast<double>(fastForwardTo - 1) / kStartFramesPerSecond);
  fastForwardTo = 0;
}

// A black picture while the frames before the start run unseen.
void ShowBlackFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  platform::PresentFrame();
}

// Whether the key was pressed since the loop last looked, or is held; the
// look clears the press.
bool TakeKey(platform::Key key) {
  const bool pressed = KeyPressed[key] != 0;
  KeyPressed[key] = 0;
  return pressed || KeyState[key] != 0;
}

// Start-up and the loop; returns the exit code of the way the show ended.
int PlayShow();

}  // namespace

bool RunMainLoopIteration(int* exitCode) {
  if (platform::PendingEndSignal()) {
    DestroyDemoWindow();
    *exitCode = platform::ExitCodeForSignal(platform::PendingEndSignal());
    return false;
  }

  bool done = false;
  platform::WindowMessage message;
  if (platform::PollWindowMessage(&message)) {
    if (message.type == platform::WindowMessageType::Quit) {
      DestroyDemoWindow();
      *exitCode = kExitNormal;
      return false;
    }
    HandleWindowMessage(message);
    return true;
  }

  const bool escape = TakeKey(platform::Key::Escape);
  if (active && escape) {
    DeleteMeshLists();
    done = true;
    *exitCode = kExitNormal;
  } else if (!(fastForwardTo ? RenderShowFrameWithoutPixels() : RenderShowFrame())) {
    // The last slot: the show ends at once, with nothing more drawn or handled.
    DestroyDemoWindow();
    *exitCode = kExitNormal;
    return false;
  } else if (!fastForwardTo) {
    platform::PresentFrame();
  } else if (platform::FixedStepFrame() >= fastForwardTo - 1) {
    EndFastForward();
  }

  // One toggle per key-down message (auto-repeat included), also for a tap
  // released before this look.
  if (KeyPressed[platform::Key::F1]) {
    KeyPressed[platform::Key::F1] = 0;
    KeyState[platform::Key::F1] = 0;
    DestroyDemoWindow();
    demoWindow.fullscreen = demoWindow.fullscreen ? 0 : 1;
    if (!CreateDemoWindow(kToggledWindowTitle, kWindowWidth, kWindowHeight, kWindowBits,
                          demoWindow.fullscreen)) {
      // Creation has torn down what it built and said why.
      *exitCode = WindowFailureExitCode();
      return false;
    }
    if (fastForwardTo) ShowBlackFrame();
  }
  if (done) DestroyDemoWindow();
  return !done;
}

int RunDemo(int64_t startFrame) {
  if (startFrame > 1) {
    // The frames before the start are the frames of a 60 fps display.
    platform::UseFixedStepClock(kStartFramesPerSecond);
    platform::HoldMusicStream();
    fastForwardTo = startFrame;
  }
  startTick = platform::TickCount();
  platform::CatchEndSignals();

  const int exitCode = PlayShow();
  // Every way out ends here: window, music, audio device and SDL, in that order.
  DestroyDemoWindow();
  platform::ShutDownSdl();
  if (const int signal = platform::PendingEndSignal()) return platform::ExitCodeForSignal(signal);
  return exitCode;
}

namespace {

int PlayShow() {
  if (!platform::InitAudio()) {
    platform::ShowMessage("Error", "Error: Could not init", platform::MessageIcon::None);
    return kExitFailure;
  }
  // The data folder is chosen once, here; everything after reads from it.
  LocateDataFolder();
  if (!platform::OpenMusicStream(DataPath(kMusicFileName).c_str())) {
    const std::string text = "Error: Could not load the mp3 file\n(looked for " +
                             DataPlacesSearched(kMusicFileName) + ")";
    platform::ShowMessage("Error", text.c_str(), platform::MessageIcon::None);
    return kExitFailure;
  }

  if (!CreateDemoWindow(kFirstWindowTitle, kWindowWidth, kWindowHeight, kWindowBits,
                        demoWindow.fullscreen)) {
    return WindowFailureExitCode();
  }
  BeginShowFrames();
  if (fastForwardTo) ShowBlackFrame();

  int exitCode = kExitNormal;
  while (RunMainLoopIteration(&exitCode)) {
  }
  return exitCode;
}

}  // namespace
