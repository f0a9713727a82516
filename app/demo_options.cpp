// The demo's command line; see demo_options.h.
#include "app/demo_options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "show_state/frame_clock.h"
#include "show_state/show_schedule.h"

namespace {

// The last frame the show draws at the fast-forward rate.
int64_t LastShowFrame() {
  return PredictShowSchedule(CounterSeconds(1, kStartFramesPerSecond)).lastDrawnFrame;
}

bool ParseSeconds(const std::string& text, double* seconds) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;  // no sign, space or "inf"
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value)) return false;
  *seconds = value;
  return true;
}

}  // namespace

std::string DemoUsageLine() { return "Usage: tessaline [--start SECONDS] [--help] [--version]"; }

std::string DemoHelp() {
  char show[96];
  std::snprintf(show, sizeof show, "%d scenes and their music, about %.0f seconds,",
                kShowSceneCount, SlotStartSeconds(kEndOfShowSlot));
  return DemoUsageLine() + "\n\nPlays the Tessaline show: " + show + R"(
fullscreen. F1 switches between fullscreen and a window, Escape quits. Run it
in the directory that holds data/.

Options:
  --start SECONDS  begin at this show time: the frames before it are worked
                   through without being shown (the screen stays black for
                   up to half a minute), then the show plays from there with
                   the music at the same time
  --help           this text
  --version        the version number
)";
}

bool ParseDemoOptions(int argc, const char* const* argv, DemoOptions* options, std::string* error) {
  DemoOptions parsed;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasValue = false;
    const size_t equals = arg.find('=');
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
      hasValue = true;
    }
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      if (hasValue) {
        *error = arg + " takes no value";
        return false;
      }
      (arg == "--version" ? parsed.version : parsed.help) = true;
    } else if (arg == "--start") {
      if (!hasValue) {
        if (i + 1 >= argc) {
          *error = "--start needs a time in seconds";
          return false;
        }
        value = argv[++i];
      }
      double seconds = 0.0;
      if (!ParseSeconds(value, &seconds)) {
        *error = "--start wants a time in seconds such as 95 or 142.5, not '" + value + "'";
        return false;
      }
      // The first frame at or after that time; frame k is at k / 60 s.
      const int64_t frame = std::max<int64_t>(
          1, static_cast<int64_t>(std::ceil(seconds * kStartFramesPerSecond - 1e-9)));
      const int64_t last = LastShowFrame();
      if (frame > last) {
        char text[160];
        std::snprintf(text, sizeof text, "--start %s is after the show's end (%.2f s)",
                      value.c_str(), static_cast<double>(last) / kStartFramesPerSecond);
        *error = text;
        return false;
      }
      parsed.startFrame = frame;
    } else {
      *error = "unknown option '" + std::string(argv[i]) + "'";
      return false;
    }
  }
  *options = parsed;
  return true;
}
