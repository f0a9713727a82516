// Picture and music in step on the web. The show's clock is the browser's
// performance clock (real_counter_web.cpp), smooth and monotonic like the
// native counter; every frame the audio element's position is checked
// against the time since the music started (page.js, music.keepInStep): a
// small drift is taken up by playing the music 2 % faster or slower, a large
// one (a stall, a throttled tab) by moving the music to where it should be.
// The music is what moves because the show's state is built frame by frame
// and cannot go back, while the music can be moved either way; and a show
// clock that followed the audio would freeze the picture whenever playback
// waits (its start, a stall), where the native show runs on its counter.
#pragma once

namespace platform {

// Once per frame, after the frame's clocks advanced.
void KeepMusicInStep();

}  // namespace platform
