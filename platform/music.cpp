// SDL2_mixer music stream; see music.h.
#include "platform/music.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <sys/stat.h>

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
  if (!audioOpen || !path) return false;
  // The decoder would block on a FIFO or device and fail oddly on a folder:
  // only a regular file is handed to it.
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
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

void CloseAudio() {
  if (musicStream) {
    Mix_HaltMusic();
    Mix_FreeMusic(musicStream);
    musicStream = nullptr;
  }
  if (!audioOpen) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioOpen = false;
}

}  // namespace platform
