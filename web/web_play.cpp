// Playing the show; see web_play.h.
#include "web/web_play.h"

#include <GL/gl.h>
#include <emscripten/emscripten.h>

#include <string>

#include "app/show_frame.h"
#include "app/show_startup.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/music.h"
#include "platform_web/music_in_step.h"
#include "platform_web/page_state.h"
#include "platform_web/show_keys.h"
#include "resources/data_files.h"
#include "show_state/frame_clock.h"
#include "show_state/scene_timeline.h"

namespace {

bool firstFrameShown = false;

void EndShow() {
  emscripten_cancel_main_loop();
  platform::CloseAudio();
  platform::ShowEndOnPage();
}

void PlayOneFrame() {
  if (platform::EndRequested() || !RenderShowFrame()) {
    EndShow();
    return;
  }
  // The GL subset holds the frame's last batch until something ends it; the
  // browser shows the canvas as soon as this callback returns.
  glFlush();
  platform::KeepMusicInStep();
  platform::NoteFrameOnPage(sceneTimeline.sceneSlot);
  if (!firstFrameShown) {
    firstFrameShown = true;
    platform::ShowPlayingOnPage();
  }
}

// The viewer pressed Play: the show's time counts from here, as the native
// demo's counts from its start, and frames follow, one per animation frame
// (0 frames per second: the browser's requestAnimationFrame paces the loop).
void StartPlaying() {
  startTick = platform::TickCount();
  platform::ListenForShowKeys();
  BeginShowFrames();
  emscripten_set_main_loop(PlayOneFrame, 0, EM_FALSE);
}

}  // namespace

bool PrepareMusic() {
  if (!platform::InitAudio()) {
    platform::ShowMessage("Error", "Error: Could not init", platform::MessageIcon::None);
    return false;
  }
  if (!platform::OpenMusicStream(kMusicFileName)) {
    const std::string text =
        std::string("Error: Could not load the mp3 file\n(looked for ") + kMusicFileName + ")";
    platform::ShowMessage("Error", text.c_str(), platform::MessageIcon::None);
    return false;
  }
  return true;
}

void PlayShowFromPlayButton() {
  platform::WaitForPlayButton(StartPlaying);
  platform::ShowReadyOnPage();
}
