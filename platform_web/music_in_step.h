// Picture and music in step on the web. The show's clock is the browser's
// performance clock (real_counter_web.cpp), smooth and monotonic like the
// native counter; the audio element's position is checked against the time
// since the music started and moved to it when the two drift apart (a slow
// start of playback, a stall, a throttled tab). The music is what moves
// because the show's state is built frame by frame and cannot go back.
#pragma once

namespace platform {

// Once per frame, after the frame's clocks advanced.
void KeepMusicInStep();

}  // namespace platform
