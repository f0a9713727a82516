// Message boxes. Every text is also written to standard error, so a run
// without a display still says what went wrong. A box that cannot be shown
// (no display) returns at once; a question then takes the answer that keeps
// the show going.
#pragma once

namespace platform {

enum class MessageIcon { None, Information, Warning, Error };

// From now on no box is shown: texts go to standard error only and a
// question takes the answer that keeps going (headless tools).
void UseStandardErrorOnly();

// Shows text with an OK button and waits for it.
void ShowMessage(const char* caption, const char* text, MessageIcon icon);

// Asks a Yes/No question; returns true for Yes (also when no box can be shown).
bool AskYesNo(const char* caption, const char* text, MessageIcon icon);

}  // namespace platform
