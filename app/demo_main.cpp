// Entry sequence and main loop; see demo_main.h.
#include "app/demo_main.h"

#include <string>

#include "app/demo_window.h"
#include "app/key_state.h"
#include "app/show_frame.h"
#include "app/window_procedure.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/music.h"
#include "platform/window.h"
#include "platform/window_events.h"
#include "resources/data_folder.h"
#include "show_state/frame_clock.h"
#include "show_state/mesh_lists.h"

namespace {

constexpr const char* kMusicName = "soul.mp3";

// A window that could not be had is a failure, unless the viewer chose to
// end rather than play in a window.
int WindowFailureExitCode() { return demoWindow.declinedWindowed ? kExitNormal : kExitFailure; }

}  // namespace

bool RunMainLoopIteration(int* exitCode) {
  bool done = false;
  platform::WindowMessage message;
  if (platform::PeekWindowMessage(&message)) {
    if (message.type == platform::WindowMessageType::Quit) {
      DestroyDemoWindow();
      *exitCode = kExitNormal;
      return false;
    }
    HandleWindowMessage(message);
    return true;
  }

  if (active && KeyState[kVirtualKeyEscape]) {
    DeleteMeshLists();
    done = true;
    *exitCode = kExitNormal;
  } else if (!RenderShowFrame()) {
    // The last slot: the show ends at once, with nothing more drawn or handled.
    DestroyDemoWindow();
    *exitCode = kExitNormal;
    return false;
  } else {
    platform::PresentFrame();
  }

  if (KeyState[kVirtualKeyF1]) {
    KeyState[kVirtualKeyF1] = 0;  // one toggle per key-down message
    DestroyDemoWindow();
    demoWindow.fullscreen = demoWindow.fullscreen ? 0 : 1;
    if (!CreateDemoWindow("Tessaline", kWindowWidth, kWindowHeight, kWindowBits,
                          demoWindow.fullscreen)) {
      // Creation has torn down what it built and said why.
      *exitCode = WindowFailureExitCode();
      return false;
    }
  }
  if (done) DestroyDemoWindow();
  return !done;
}

int RunDemo() {
  startTick = platform::TickCount();

  if (!platform::InitAudio()) {
    platform::ShowMessage("Error", "Error: Could not init", platform::MessageIcon::None);
    return kExitFailure;
  }
  // The data folder is chosen once, here; everything after reads from it.
  LocateDataFolder();
  if (!platform::OpenMusicStream(DataPath(kMusicName).c_str())) {
    const std::string text =
        "Error: Could not load the mp3 file\n(looked for " + DataPlacesSearched(kMusicName) + ")";
    platform::ShowMessage("Error", text.c_str(), platform::MessageIcon::None);
    return kExitFailure;
  }

  if (!CreateDemoWindow("Morvel", kWindowWidth, kWindowHeight, kWindowBits,
                        demoWindow.fullscreen)) {
    return WindowFailureExitCode();
  }
  frameClock.Start();

  int exitCode = kExitNormal;
  while (RunMainLoopIteration(&exitCode)) {
  }
  return exitCode;
}
