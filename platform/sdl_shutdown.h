// The last step of every way out of the demo: the music stops, the audio
// device closes (ending SDL's audio thread) and SDL shuts down whatever else
// it had started (video, events).
#pragma once

namespace platform {

void ShutDownSdl();

}  // namespace platform
