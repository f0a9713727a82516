// Window creation and teardown in the demo's fixed order; see demo_window.h.
// Each step that can fail has its own message; creation failures are shown
// captioned "ERROR", teardown failures "SHUTDOWN ERROR" and skipped over.
#include "app/demo_window.h"

#include "app/show_startup.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "sequencer/startup_loading.h"

DemoWindow demoWindow;

namespace {

constexpr int kDepthBits = 16;
constexpr int kStencilBits = 8;

bool CreationFails(const char* text) {
  DestroyDemoWindow();
  platform::ShowMessage("ERROR", text, platform::MessageIcon::Warning);
  return false;
}

void ShutdownError(const char* text) {
  platform::ShowMessage("SHUTDOWN ERROR", text, platform::MessageIcon::Information);
}

}  // namespace

bool CreateDemoWindow(const char* title, int width, int height, int bits, bool fullscreen) {
  demoWindow.fullscreen = fullscreen ? 1 : 0;
  demoWindow.declinedWindowed = false;
  // The images decode on the other cores while the window is being made.
  PrefetchStartupImages();

  if (!platform::StartVideo()) {
    platform::ShowMessage("ERROR", "Failed To Register The Window Class.",
                          platform::MessageIcon::Warning);
    return false;
  }

  // Fullscreen is a desktop-sized window; only when none can be had does the
  // viewer choose between a window and ending the show.
  bool opened = false;
  if (demoWindow.fullscreen) {
    opened = platform::OpenWindow(title, width, height, true, bits, kDepthBits, kStencilBits);
    if (!opened && !platform::WindowFailedOnPixelFormat()) {
      if (!platform::AskYesNo("Tessaline",
                              "The Requested Fullscreen Mode Is Not Supported By\n"
                              "Your Video Card. Use Windowed Mode Instead?",
                              platform::MessageIcon::Warning)) {
        platform::ShowMessage("ERROR", "Program Will Now Close.", platform::MessageIcon::Error);
        demoWindow.declinedWindowed = true;
        return false;
      }
      demoWindow.fullscreen = 0;
    } else if (opened) {
      platform::ShowMouseCursor(false);
    }
  }
  if (!demoWindow.fullscreen) {
    opened = platform::OpenWindow(title, width, height, false, bits, kDepthBits, kStencilBits);
  }
  if (!opened) {
    return CreationFails(platform::WindowFailedOnPixelFormat()
                             ? "Can't Find A Suitable PixelFormat."
                             : "Window Creation Error.");
  }
  demoWindow.window = true;

  if (!platform::CheckNativeWindow()) return CreationFails("Can't Create A GL Device Context.");

  if (!platform::CreateGlContext()) return CreationFails("Can't Create A GL Rendering Context.");
  demoWindow.renderContext = true;
  if (!platform::ActivateGlContext()) {
    return CreationFails("Can't Activate The GL Rendering Context.");
  }
  if (!platform::CheckPixelFormat(bits, kDepthBits, kStencilBits)) {
    return CreationFails("Can't Set The PixelFormat.");
  }
  if (!platform::PreparePicture()) {
    return CreationFails("Can't Activate The GL Rendering Context.");
  }

  platform::ShowWindow();
  PrepareShowContext(width, height);
  return true;
}

void DestroyDemoWindow() {
  // The desktop's video mode is never changed, so only the cursor comes back.
  if (demoWindow.fullscreen) platform::ShowMouseCursor(true);
  if (demoWindow.renderContext) {
    if (!platform::DeactivateGlContext()) ShutdownError("Release Of DC And RC Failed.");
    platform::DeleteGlContext();
    demoWindow.renderContext = false;
  }
  if (demoWindow.window) {
    platform::CloseWindow();
    demoWindow.window = false;
  }
  // The video subsystem stays up for the next window (see platform::StartVideo).
}
