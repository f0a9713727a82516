// SDL2_mixer music stream; see music.h.
#include "platform/music.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace platform {
namespace {
Mix_Music* musicStream = nullptr;
bool audioOpen = false;
bool started = false;
bool held = false;
double startPosition = 0.0;  // seconds into the stream where the first play starts
}  // namespace

bool InitAudio() {
  if (audioOpen) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  audioOpen = true;
  return true;
}

bool OpenMusicStream(const char* path) {
  if (!audioOpen) return false;
  musicStream = Mix_LoadMUS(path);
  return musicStream != nullptr;
}

void PlayMusicStream() {
  if (started || held || !musicStream) return;
  started = true;
  Mix_PlayMusic(musicStream, 0);
  if (startPosition > 0.0) Mix_SetMusicPosition(startPosition);
}

void HoldMusicStream() { held = true; }

void ReleaseMusicStreamAt(double seconds) {
  held = false;
  startPosition = seconds;
}

bool MusicStarted() { return started; }

}  // namespace platform
