// The demo's command line: none is needed; --start for demo makers who want
// to look at one scene without sitting through the others, --help, --version.
#pragma once
#include <cstdint>
#include <string>

struct DemoOptions {
  bool help = false;
  bool version = false;
  int64_t startFrame = 0;  // --start: the first frame shown (at 60 frames a second); 0 = the start
};

constexpr int kExitBadArguments = 2;
// The frame rate the demo fast-forwards at: the display refresh rate the
// per-frame animations were made for.
constexpr int kStartFramesPerSecond = 60;

// False with a one-line reason for bad arguments (also a --start past the end).
bool ParseDemoOptions(int argc, const char* const* argv, DemoOptions* options, std::string* error);

std::string DemoUsageLine();  // "Usage: tessaline [--start SECONDS] [--help] [--version]"
std::string DemoHelp();       // the --help text
