// Runs a helper program (ffprobe, ffmpeg) with its arguments passed as they
// are, no shell, and collects what it prints.
#pragma once
#include <string>
#include <vector>

// Waits for it; true when it ran and exited with 0. Its standard output goes
// to *out and its standard error to *err (each may be null).
bool RunProgram(const std::vector<std::string>& args, std::string* out, std::string* err);
