// The progress bar on standard error: frames done, scene slot, elapsed and
// estimated time left. It appears only when standard error is a terminal and
// the run has gone on for a moment; otherwise the run prints just its final
// summary line.
#pragma once
#include <cstdint>
#include <string>

void StartProgress(const std::string& task, int64_t totalFrames);
void UpdateProgress(int64_t framesDone, int slot);
// Clears the bar and prints the summary line.
void FinishProgress(const std::string& summary);
// Clears the bar without a summary (before an error message).
void ClearProgress();
double ProgressElapsedSeconds();
// "1:05" or "1:02:05".
std::string FormatDuration(double seconds);
