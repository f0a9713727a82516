// Entry point of the demo: no arguments, no settings.
#include "app/demo_main.h"
#include "platform/process_end.h"

int main() {
  // The last scene ends the process from inside a frame; the display and the
  // window are released first.
  platform::SetProcessEndHandler(ReleaseWindowAtEnd);
  return RunDemo();
}
