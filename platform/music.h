// MP3 stream playback over SDL2_mixer (a regular file only): a 44100 Hz device, one music stream
// opened at start and started by the first play request. Later requests leave
// it undisturbed, also after it has ended (it is never restarted).
#pragma once

namespace platform {

// Opens the audio device. False if no device can be had.
bool InitAudio();

// Opens the stream (not yet playing). False if the file cannot be opened or decoded.
bool OpenMusicStream(const char* path);

// Starts the stream on the first call; every later call does nothing.
void PlayMusicStream();

// Until ReleaseMusicStreamAt, play requests do nothing (the demo's fast-forward
// to a later start: the music must not run while frames are skipped).
void HoldMusicStream();
// Ends the hold: the next play request starts the stream `seconds` in.
void ReleaseMusicStreamAt(double seconds);

// Whether the first play request has been made (tests).
bool MusicStarted();

// Stops the music, frees the stream and closes the audio device (which ends
// SDL's audio thread). Safe to call when nothing is open.
void CloseAudio();

}  // namespace platform
