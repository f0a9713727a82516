// Playing the show in the page: frames from the browser's animation loop on
// the real clock, the music started by the first frame and kept in step,
// F1 and the page's button for fullscreen, Escape or the show's end for the
// page's end state.
#pragma once

// Before the start-up: the soundtrack the page fetched. False (after the
// native program's message) when there is none to play.
bool PrepareMusic();

// After the start-up: the frame clock starts and frames follow, one per
// animation frame, until the show ends.
void PlayShowInAnimationFrames();
