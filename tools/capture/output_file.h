// Output files appear only when complete: each is written under a temporary
// name beside its final one and renamed into place at the end, so an
// interrupted or failed run never leaves a file that looks finished.
#pragma once
#include <string>

// The temporary name for finalPath: "<dir>/.<name>.part-<pid>".
std::string PartialOutputName(const std::string& finalPath);

// Creates the temporary file, new (O_EXCL) and never through a symbolic link
// (O_NOFOLLOW): a file or link planted at that name is refused, not followed.
// Returns an open descriptor for writing, or -1 with a reason.
int CreatePartialFile(const std::string& partialPath, const std::string& finalPath,
                      std::string* error);

// Why finalPath cannot be written (an existing folder of that name, or a
// folder the file cannot be created in), or "" when it looks writable.
std::string OutputPathProblem(const std::string& finalPath);

// Renames a finished temporary file to its final name.
bool CommitOutputFile(const std::string& partialPath, const std::string& finalPath,
                      std::string* error);

// Removes a temporary file (nothing if it does not exist).
void DiscardOutputFile(const std::string& partialPath);

// Creates dir if it does not exist yet (parents included); false if it cannot.
bool MakeDirectories(const std::string& dir, std::string* error);
