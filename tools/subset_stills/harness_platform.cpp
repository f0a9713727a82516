// The platform's SDL-bound pieces the scene code calls, as a still renderer
// needs them: no sound (a still has none) and messages on standard error.
// The product's own versions are the native platform's and the web
// platform's; these belong to this harness only.
#include <cstdio>

#include "platform/message_box.h"
#include "platform/music.h"

namespace platform {

namespace {
bool musicStarted = false;
}

bool InitAudio() { return false; }
bool OpenMusicStream(const char*) { return false; }
void PlayMusicStream() { musicStarted = true; }
void HoldMusicStream() {}
void ReleaseMusicStreamAt(double) {}
bool MusicStarted() { return musicStarted; }
void CloseAudio() {}

void UseStandardErrorOnly() {}

void ShowMessage(const char* caption, const char* text, MessageIcon) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
}

bool AskYesNo(const char* caption, const char* text, MessageIcon) {
  std::fprintf(stderr, "%s: %s (answered yes)\n", caption, text);
  return true;
}

}  // namespace platform
