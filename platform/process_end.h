// Ending the process from inside a frame (the last scene slot).
// The demo simply exits; the capture tool installs a handler that closes its
// video file first, and tests install one that unwinds back to the test.
#pragma once

namespace platform {

using ProcessEndHandler = void (*)(int exitCode);

// Replaces the handler; nullptr restores the plain exit.
void SetProcessEndHandler(ProcessEndHandler handler);

// Calls the handler (which may throw or exit); if it returns, exits with exitCode.
[[noreturn]] void EndProcess(int exitCode);

}  // namespace platform
