// SDL message boxes mirrored to standard error; see message_box.h.
//
// SDL shows a box from a child process it forks and waits for in a loop that
// no signal ends, so SIGINT or SIGTERM would leave the demo waiting for a
// click. While a box is up a watcher thread looks at the end-signal record;
// when one arrives it kills the box's process, SDL's wait returns, and the
// box counts as not shown (a question takes its default answer).
// The box's process is forked only once the watcher runs: a thread that is
// still starting may hold a lock the child would then wait for forever.
#include "platform/message_box.h"

#include <SDL2/SDL.h>
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/end_signals.h"

namespace platform {
namespace {

constexpr int kAnsweredNo = 0;
constexpr int kAnsweredYes = 1;

bool standardErrorOnly = false;

Uint32 IconFlag(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None: return 0;
    case MessageIcon::Information: return SDL_MESSAGEBOX_INFORMATION;
    case MessageIcon::Warning: return SDL_MESSAGEBOX_WARNING;
    case MessageIcon::Error: return SDL_MESSAGEBOX_ERROR;
  }
  return 0;
}

// Kills every child of this process (while a box is up, the box is the only
// one); true if there was any.
bool KillChildren() {
  const pid_t self = getpid();
  bool found = false;
  DIR* proc = opendir("/proc");
  if (!proc) return false;
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    FILE* stat = std::fopen(path, "r");
    if (!stat) continue;
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, stat) != nullptr;
    std::fclose(stat);
    if (!read) continue;
    // "pid (command) state ppid ...": the command may hold spaces and parentheses.
    const char* close = std::strrchr(line, ')');
    char state = 0;
    long parent = 0;
    if (close && std::sscanf(close + 1, " %c %ld", &state, &parent) == 2 && parent == self) {
      kill(static_cast<pid_t>(pid), SIGKILL);
      found = true;
    }
  }
  closedir(proc);
  return found;
}

struct BoxWatch {
  std::atomic<bool> running{false};  // the watcher has started
  std::atomic<bool> boxDone{false};
};

// The watcher described above: runs until the box is done.
void WatchForEndSignals(BoxWatch* watch) {
  watch->running = true;
  watch->running.notify_one();
  std::chrono::steady_clock::time_point signalled{};
  while (!watch->boxDone.load()) {
    if (const int signal = PendingEndSignal()) {
      const auto now = std::chrono::steady_clock::now();
      if (signalled == std::chrono::steady_clock::time_point{}) signalled = now;
      KillChildren();
      // A box drawn inside this process (no child to kill) cannot be
      // taken down: end the process, as the signal asked, within the second.
      if (now - signalled > std::chrono::milliseconds(700)) _exit(ExitCodeForSignal(signal));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// SDL_ShowMessageBox with the watcher. Returns SDL's result (negative when
// the box could not be shown or was taken down).
int ShowWatchedBox(const SDL_MessageBoxData& data, int* pressed) {
  if (standardErrorOnly || PendingEndSignal()) return -1;
  BoxWatch watch;
  std::thread watcher;
  try {
    watcher = std::thread(WatchForEndSignals, &watch);
    watch.running.wait(false);
  } catch (const std::system_error&) {
    // No thread to spare: the box still asks, but a signal cannot take it down.
  }
  const int result = SDL_ShowMessageBox(&data, pressed);
  watch.boxDone = true;
  if (watcher.joinable()) watcher.join();
  return PendingEndSignal() ? -1 : result;
}

}  // namespace

void UseStandardErrorOnly() { standardErrorOnly = true; }

void ShowMessage(const char* caption, const char* text, MessageIcon icon) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
       kAnsweredNo, "OK"},
  };
  const SDL_MessageBoxData data = {IconFlag(icon), nullptr, caption, text, 1, buttons, nullptr};
  int pressed = 0;
  ShowWatchedBox(data, &pressed);
}

bool AskYesNo(const char* caption, const char* text, MessageIcon icon) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnsweredYes, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnsweredNo, "No"},
  };
  const SDL_MessageBoxData data = {IconFlag(icon), nullptr, caption, text, 2, buttons, nullptr};
  int pressed = kAnsweredYes;
  // A box that cannot be shown keeps the show going, unless the viewer
  // asked the program to end.
  if (ShowWatchedBox(data, &pressed) != 0) return PendingEndSignal() == 0;
  return pressed == kAnsweredYes;
}

}  // namespace platform
