// Entry point of the demo: its few options, then the show.
#include <cstdio>
#include <string>

#include "app/demo_main.h"
#include "app/demo_options.h"

int main(int argc, char** argv) {
  DemoOptions options;
  std::string error;
  if (!ParseDemoOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "tessaline: %s\n%s\n", error.c_str(), DemoUsageLine().c_str());
    return kExitBadArguments;
  }
  if (options.help) {
    std::fputs(DemoHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tessaline %s\n", TESSALINE_VERSION);
    return 0;
  }
  return RunDemo(options.startFrame);
}
