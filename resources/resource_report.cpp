// Resource reports; see resource_report.h.
#include "resources/resource_report.h"

#include <cstdio>

namespace {
// One list shared by every thread; only the mute flag below is kept per thread.
std::vector<std::string> problems;
// Per thread, so muting one thread still lets other threads print and record.
thread_local bool reportsMuted = false;
}  // namespace

bool MuteResourceReportsOnThisThread(bool muted) {
  // Returning the earlier setting lets a caller restore it after a muted stretch.
  const bool earlier = reportsMuted;
  reportsMuted = muted;
  return earlier;
}

void ReportResourceNotFound(const char* name) {
  if (reportsMuted) return;
  std::printf("\nFile %s not found!\n", name);
  // Flushed at once, so the line shows even if the program later stops abruptly.
  std::fflush(stdout);
  RecordResourceProblem(std::string("File ") + name + " not found");
}

void ReportResourceDamaged(const char* name, const char* reason) {
  if (reportsMuted) return;
  std::printf("\nFile %s is damaged (%s)!\n", name, reason);
  std::fflush(stdout);
  RecordResourceProblem(std::string("File ") + name + " is damaged (" + reason + ")");
}

void RecordResourceProblem(const std::string& text) {
  // Checked again here, so direct records from a muted thread are dropped too.
  if (!reportsMuted) problems.push_back(text);
}

const std::vector<std::string>& ResourceProblems() { return problems; }

void ClearResourceProblems() { problems.clear(); }
