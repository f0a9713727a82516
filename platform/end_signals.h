// SIGINT and SIGTERM end the demo: they are caught here (SDL's own handlers,
// which turn them into a quit event, are switched off) and only recorded; the
// main loop and the message-box wait look at the record and leave through
// their normal teardown.
#pragma once

namespace platform {

// Installs the handlers; call before SDL initialises anything.
void CatchEndSignals();

// The signal that asked the program to end (SIGINT or SIGTERM), or 0.
int PendingEndSignal();

// The exit code a shell expects for an end by that signal: 128 + signal.
int ExitCodeForSignal(int signal);

}  // namespace platform
