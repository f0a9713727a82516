// Picture and music in step on the web. The show's clock is the browser's
// performance clock (real_counter_web.cpp), smooth and monotonic like the
// native counter; every frame the audio element's position is checked
// against the time since the music started (page.js, music.keepInStep): a
// small drift is taken up by playing the music 2 % faster or slower, a large
// one (a stall, a throttled tab) by moving the music to where it should be.
// The music is what moves because the show's state is built frame by frame
// and cannot go back, and because the audio clock advances in the audio
// device's steps, too coarse to pace frames by.
#pragma once

namespace platform {

// Once per frame, after the frame's clocks advanced.
void KeepMusicInStep();

}  // namespace platform
