// Terminal progress bar; see progress_bar.h.
#include "tools/capture/progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Short runs finish before the bar would show; redraws are a few per second.
constexpr double kFirstDrawSeconds = 1.0;
constexpr double kRedrawSeconds = 0.2;

// State shared by the functions below. StartProgress resets all of it, so a new run starts with no
// bar shown and its first draw still waits kFirstDrawSeconds.
std::string progressTask;
int64_t progressTotal = 0;
Clock::time_point startTime;
// -1 makes the redraw-interval test pass on the first call after kFirstDrawSeconds, since elapsed
// minus -1 is always more than kRedrawSeconds.
double lastDraw = -1.0;
bool barShown = false;
bool onTerminal = false;

// Falls back to 80 columns when standard error has no window size (the ioctl fails) or reports
// zero columns.
int TerminalWidth() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

std::string FormatDuration(double seconds) {
  // Rounds to the nearest whole second and clamps negatives to 0. For example, 3725.4 s gives
  // 3725, printed "1:02:05", and 65.6 s gives 66, printed "1:06".
  const long total = std::max(0L, static_cast<long>(seconds + 0.5));
  char text[32];
  if (total >= 3600) {
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  }
  return text;
}

void StartProgress(const std::string& task, int64_t totalFrames) {
  progressTask = task;
  // At least 1, so the fraction and the estimate in UpdateProgress never divide by zero.
  progressTotal = std::max<int64_t>(1, totalFrames);
  startTime = Clock::now();
  lastDraw = -1.0;
  barShown = false;
  onTerminal = isatty(STDERR_FILENO) == 1;
}

double ProgressElapsedSeconds() {
  return std::chrono::duration<double>(Clock::now() - startTime).count();
}

void UpdateProgress(int64_t framesDone, int slot) {
  if (!onTerminal) return;
  const double elapsed = ProgressElapsedSeconds();
  if (elapsed < kFirstDrawSeconds || elapsed - lastDraw < kRedrawSeconds) return;
  lastDraw = elapsed;
  const double fraction = std::min(1.0, static_cast<double>(framesDone) / progressTotal);
  // Assumes the remaining frames take the average time of those done so far. For example, 30 s for
  // 300 of 1000 frames gives 30 / 300 * 700 = 70 s left; with no frame done it shows 0.
  const double left = framesDone > 0 ? elapsed / framesDone * (progressTotal - framesDone) : 0.0;
  char figures[160];
  std::snprintf(figures, sizeof figures, " %3d%% %lld/%lld frames  slot %2d  %s elapsed  %s left",
                static_cast<int>(fraction * 100.0), static_cast<long long>(framesDone),
                static_cast<long long>(progressTotal), slot, FormatDuration(elapsed).c_str(),
                FormatDuration(left).c_str());
  const std::string head = progressTask + " [";
  const int width = TerminalWidth() - 1;
  // The bar gets whatever the head, the closing bracket and the figures leave of the width. Below
  // 10 columns it is left out and the line shows just "[]".
  const int barWidth = width - static_cast<int>(head.size() + 1 + std::string(figures).size());
  std::string line = head;
  if (barWidth >= 10) {
    const int filled = static_cast<int>(fraction * barWidth);
    line += std::string(filled, '#') + std::string(barWidth - filled, '.');
  }
  line += "]";
  line += figures;
  // On a narrow terminal the line is cut instead of wrapping, so the next "\r" still returns to
  // its start.
  if (static_cast<int>(line.size()) > width) line.resize(std::max(0, width));
  // "\r" goes back to column 0 and ESC[K erases the rest of the row, so a shorter line leaves no
  // remains of the longer one before it.
  std::fprintf(stderr, "\r%s\x1b[K", line.c_str());
  std::fflush(stderr);
  barShown = true;
}

void ClearProgress() {
  // Erases only after something was drawn, so output that is not on a terminal gets no escape
  // codes.
  if (barShown) std::fprintf(stderr, "\r\x1b[K");
  barShown = false;
}

void FinishProgress(const std::string& summary) {
  ClearProgress();
  std::fprintf(stderr, "%s\n", summary.c_str());
  std::fflush(stderr);
}
