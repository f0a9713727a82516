// State shared by the window and its event translation inside platform/.
#pragma once

struct SDL_Window;

namespace platform {

extern SDL_Window* demoSdlWindow;  // null when there is no window
// Client size last handed to the app, so that only real changes are reported.
extern int lastReportedWidth;
extern int lastReportedHeight;

}  // namespace platform
