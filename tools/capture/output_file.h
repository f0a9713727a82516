// Output files appear only when complete: each is written under a temporary
// name beside its final one and renamed into place at the end, so an
// interrupted or failed run never leaves a file that looks finished.
#pragma once
#include <string>

// The temporary name for finalPath: "<dir>/.<name>.part-<pid>".
std::string PartialOutputName(const std::string& finalPath);

// Renames a finished temporary file to its final name.
bool CommitOutputFile(const std::string& partialPath, const std::string& finalPath,
                      std::string* error);

// Removes a temporary file (nothing if it does not exist).
void DiscardOutputFile(const std::string& partialPath);

// Creates dir if it does not exist yet (parents included); false if it cannot.
bool MakeDirectories(const std::string& dir, std::string* error);
