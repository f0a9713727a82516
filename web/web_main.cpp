// The show in the browser. The page calls main once the data files are in
// the file system (data/ in the working directory, as for the native demo):
//   (no arguments)   loads, then plays the show from the page's Play button,
//                    with music
//   --at T[,T2...]   still mode: draws the frames shown at those times at 60
//                    frames per second, as tessaline-capture --png DIR --at T
//                    does, and sets the page's title to "still ready"
#include <cstring>
#include <string>

#include "app/show_startup.h"
#include "gl_subset/gl_subset.h"
#include "platform/message_box.h"
#include "platform/picture_size.h"
#include "platform_web/webgl_context.h"
#include "resources/resource_report.h"
#include "web/web_play.h"
#include "web/web_still.h"

namespace {

// The show's own reports about its files (native: one line each on standard
// output) are shown on the page, where a viewer sees them.
void ShowResourceProblemsOnPage() {
  for (const std::string& problem : ResourceProblems()) {
    platform::ShowMessage("Error", problem.c_str(), platform::MessageIcon::None);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* stillAt = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--at") == 0) stillAt = argv[i + 1];
  }

  std::string error;
  if (!platform::CreateWebGlContext(stillAt != nullptr, &error) ||
      !gl_subset::StartGlSubset(platform::WebGlProcAddress, &error)) {
    platform::ShowMessage("Error", error.c_str(), platform::MessageIcon::Error);
    return 1;
  }

  if (stillAt) {
    if (!PrepareStill(stillAt, &error)) {
      platform::ShowMessage("Error", error.c_str(), platform::MessageIcon::Error);
      return 1;
    }
    PrepareShowContext(platform::kPictureWidth, platform::kPictureHeight);
    ShowResourceProblemsOnPage();
    DrawStill();
    return 0;
  }

  if (!PrepareMusic()) return 1;
  PrepareShowContext(platform::kPictureWidth, platform::kPictureHeight);
  ShowResourceProblemsOnPage();
  PlayShowFromPlayButton();
  return 0;
}
