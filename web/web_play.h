// Playing the show in the page: frames from the browser's animation loop on
// the real clock, the music started by the first frame and kept in step,
// F1 and the page's button for fullscreen, Escape or the show's end for the
// page's end state.
#pragma once

// Before the start-up: the soundtrack the page fetched. False (after the
// native program's message) when there is none to play.
bool PrepareMusic();

// After the start-up, which runs while the page shows its title: the page
// offers Play, and its click starts the frame clock and the frames, one per
// animation frame, until the show ends. Loading before the click puts the
// first frame on the canvas within a frame of it.
void PlayShowFromPlayButton();
