// Process end with an optional handler; see process_end.h.
#include "platform/process_end.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
ProcessEndHandler endHandler = nullptr;
}

void SetProcessEndHandler(ProcessEndHandler handler) { endHandler = handler; }

void EndProcess(int exitCode) {
  if (endHandler) endHandler(exitCode);
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(exitCode);
}

}  // namespace platform
