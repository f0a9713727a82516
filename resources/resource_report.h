// The one-line reports on standard output about resources: one found nowhere,
// and one that is there but cannot be used as it is (the show goes on with
// the default texture, or whatever the caller falls back to). Every report,
// and every model that failed to load, is also kept in a list, so that a tool
// can refuse to render a show that would not look as made.
#pragma once
#include <string>
#include <vector>

// "\nFile NAME not found!\n"
void ReportResourceNotFound(const char* name);

// "\nFile NAME is damaged (REASON)!\n"
void ReportResourceDamaged(const char* name, const char* reason);

// Adds a problem to the list without printing (the caller said it its own way).
void RecordResourceProblem(const std::string& text);

// Silences (or restores) both reports, and their record, on the calling
// thread; returns the earlier setting. Work done ahead for a later load leaves
// the saying to that load.
bool MuteResourceReportsOnThisThread(bool muted);

// Every problem since the last clear, one line each, in order.
const std::vector<std::string>& ResourceProblems();
void ClearResourceProblems();
