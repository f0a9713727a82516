// The page's states; see page_state.h. The page script (page.js) owns the
// elements; these calls tell it what happened.
#include "platform_web/page_state.h"

#include <emscripten/emscripten.h>

namespace platform {
namespace {

// clang-format off
EM_JS(void, PageShowReady, (), {
  if (typeof tessalinePage !== "undefined") tessalinePage.showReady();
});
EM_JS(void, PageShowPlaying, (), {
  if (typeof tessalinePage !== "undefined") tessalinePage.showPlaying();
});
EM_JS(void, PageNoteFrame, (int slot), {
  if (typeof tessalinePage !== "undefined") tessalinePage.noteFrame(slot);
});
EM_JS(void, PageShowEnd, (), {
  if (typeof tessalinePage !== "undefined") tessalinePage.showEnd();
});
EM_JS(void, PageKeepStill, (const char* timeText), {
  if (typeof tessalinePage !== "undefined") tessalinePage.keepStill(UTF8ToString(timeText));
});
EM_JS(void, PageSetTitle, (const char* title), {
  document.title = UTF8ToString(title);
});
// clang-format on

}  // namespace

void ShowReadyOnPage() { PageShowReady(); }

void ShowPlayingOnPage() { PageShowPlaying(); }

void NoteFrameOnPage(int slot) { PageNoteFrame(slot); }

void ShowEndOnPage() { PageShowEnd(); }

void KeepStillOnPage(const char* timeText) { PageKeepStill(timeText); }

void SetPageTitle(const char* title) { PageSetTitle(title); }

}  // namespace platform
