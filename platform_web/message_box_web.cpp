// Message boxes on the web page: the text appears in the page's message panel
// under its caption, and is written to the console as the native program
// writes it to standard error. A page cannot block on a box the way a
// window's message box does, so the show goes on at once, as it does after
// the native box is answered.
#include <emscripten/emscripten.h>

#include <cstdio>

#include "platform/message_box.h"

namespace platform {
namespace {

bool standardErrorOnly = false;

// clang-format off
EM_JS(void, ShowMessageOnPage, (const char* caption, const char* text), {
  if (typeof tessalinePage !== "undefined") {
    tessalinePage.showMessage(UTF8ToString(caption), UTF8ToString(text));
  }
});
// clang-format on

void Say(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  if (!standardErrorOnly) ShowMessageOnPage(caption, text);
}

}  // namespace

void UseStandardErrorOnly() { standardErrorOnly = true; }

void ShowMessage(const char* caption, const char* text, MessageIcon icon) { Say(caption, text); }

bool AskYesNo(const char* caption, const char* text, MessageIcon icon) {
  Say(caption, text);
  return true;
}

}  // namespace platform
