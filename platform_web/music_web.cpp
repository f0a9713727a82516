// The soundtrack on the web page: the page fetched soul.mp3 and holds it in
// an audio element that the browser decodes; these calls start, hold and
// stop it (page.js, tessalinePage.music). See platform/music.h for what each
// call means; the device and stream steps have nothing to open here.
#include <emscripten/emscripten.h>

#include "platform/music.h"
#include "platform_web/music_in_step.h"

namespace platform {
namespace {

bool started = false;
bool held = false;
double startSeconds = 0.0;

// clang-format off
EM_JS(int, PageHasMusic, (), {
  return typeof tessalinePage !== "undefined" && tessalinePage.music.usable() ? 1 : 0;
});
EM_JS(void, PagePlayMusic, (double fromSeconds), {
  tessalinePage.music.play(fromSeconds);
});
EM_JS(void, PageStopMusic, (), {
  if (typeof tessalinePage !== "undefined") tessalinePage.music.stop();
});
EM_JS(void, PageKeepMusicInStep, (), {
  tessalinePage.music.keepInStep();
});
// clang-format on

}  // namespace

bool InitAudio() { return true; }

bool OpenMusicStream(const char* path) { return PageHasMusic() != 0; }

void PlayMusicStream() {
  if (started || held) return;
  started = true;
  PagePlayMusic(startSeconds);
}

void HoldMusicStream() { held = true; }

void ReleaseMusicStreamAt(double seconds) {
  held = false;
  startSeconds = seconds;
}

bool MusicStarted() { return started; }

void CloseAudio() { PageStopMusic(); }

void KeepMusicInStep() {
  if (started) PageKeepMusicInStep();
}

}  // namespace platform
