// What the page shows around the canvas: the show playing, the end state
// after the show ended, and the title a headless browser waits for.
#pragma once

namespace platform {

// The show is loaded: the page enables its Play button.
void ShowReadyOnPage();
// The first frame is on the canvas (the page hides its title screen).
void ShowPlayingOnPage();
// A frame of the given slot is on the canvas (the page keeps frame times
// per slot, for the figures).
void NoteFrameOnPage(int slot);
// The show ended (its last slot, or Escape); the page shows its end state.
void ShowEndOnPage();
// The still mode drew the frame for timeText: the page keeps the canvas's
// picture (as a PNG data URL, in tessalinePage.stills).
void KeepStillOnPage(const char* timeText);
// Sets document.title.
void SetPageTitle(const char* title);

}  // namespace platform
