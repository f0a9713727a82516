// The end-signal record; see end_signals.h.
#include "platform/end_signals.h"

#include <SDL2/SDL_hints.h>

#include <csignal>

namespace platform {
namespace {

volatile sig_atomic_t endSignal = 0;

void RecordEndSignal(int signal) {
  if (endSignal == 0) endSignal = signal;
}

}  // namespace

void CatchEndSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action = {};
  action.sa_handler = RecordEndSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking wait returns with EINTR and sees the record.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int PendingEndSignal() { return endSignal; }

int ExitCodeForSignal(int signal) { return 128 + signal; }

}  // namespace platform
