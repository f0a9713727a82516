// Present through the window surface; see surface_present.h.
#include "platform/surface_present.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/picture_scaler.h"

namespace platform {
namespace {

// The present is split in two. The read-back needs the GL context and stays
// on the drawing thread; the scale and the hand-over to the window system
// (which waits for the X server to copy the pixels) run on a thread of their
// own while the drawing thread goes on with the next frame, whose first part
// (the GL front end, before the rasteriser's threads start) leaves a core
// free. Only that thread touches the window's surface.
struct PresentWorker {
  std::mutex mutex;
  std::condition_variable changed;
  bool pending = false;  // a picture handed over and not yet shown
  bool failed = false;   // the window has no surface this path can write
  SDL_Window* window = nullptr;
  int pictureWidth = 0;
  int pictureHeight = 0;
  std::vector<uint8_t> picture;  // BGRA, rows bottom-up
  // The surface whose bars are painted, and its size then.
  SDL_Surface* paintedSurface = nullptr;
  int paintedWidth = 0;
  int paintedHeight = 0;
};

// Never freed, and its thread is detached: a process that exits while the
// thread waits leaves it nothing destroyed under it.
PresentWorker* worker = nullptr;
std::vector<uint8_t> readBack;  // the next picture, read on the drawing thread

// Little-endian 32-bit pixels whose bytes in memory are B, G, R, (X or A):
// exactly what GL_BGRA / GL_UNSIGNED_BYTE reads back.
bool WritableFormat(const SDL_PixelFormat* format) {
  return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000u &&
         format->Gmask == 0x0000FF00u && format->Bmask == 0x000000FFu;
}

// Scales the worker's picture into the window's surface and shows it. False
// when the window has no surface in a format this path writes.
bool ShowPicture(PresentWorker& w) {
  SDL_Surface* surface = SDL_GetWindowSurface(w.window);
  if (!surface || !WritableFormat(surface->format)) return false;

  const double scale = std::min(static_cast<double>(surface->w) / w.pictureWidth,
                                static_cast<double>(surface->h) / w.pictureHeight);
  SDL_Rect rect;
  rect.w = static_cast<int>(std::lround(w.pictureWidth * scale));
  rect.h = static_cast<int>(std::lround(w.pictureHeight * scale));
  rect.x = (surface->w - rect.w) / 2;
  rect.y = (surface->h - rect.h) / 2;
  if (rect.w <= 0 || rect.h <= 0) return true;

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const bool repaintBars =
      surface != w.paintedSurface || surface->w != w.paintedWidth || surface->h != w.paintedHeight;
  if (repaintBars) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    w.paintedSurface = surface;
    w.paintedWidth = surface->w;
    w.paintedHeight = surface->h;
  }
  uint8_t* corner = static_cast<uint8_t*>(surface->pixels) +
                    static_cast<size_t>(rect.y) * surface->pitch + static_cast<size_t>(rect.x) * 4;
  ScalePictureBilinear(w.picture.data(), w.pictureWidth, w.pictureHeight, corner, surface->pitch,
                       rect.w, rect.h);
  // Opaque alpha wherever the surface has an alpha channel.
  if (surface->format->Amask) {
    for (int y = 0; y < rect.h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(corner + static_cast<size_t>(y) * surface->pitch);
      for (int x = 0; x < rect.w; ++x) row[x] |= surface->format->Amask;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

  const int result = repaintBars ? SDL_UpdateWindowSurface(w.window)
                                 : SDL_UpdateWindowSurfaceRects(w.window, &rect, 1);
  return result == 0;
}

void WorkerLoop(PresentWorker* w) {
  std::unique_lock<std::mutex> lock(w->mutex);
  for (;;) {
    w->changed.wait(lock, [w] { return w->pending; });
    lock.unlock();
    // A resize handled on the drawing thread meanwhile makes SDL refuse the
    // update of the old surface; the second try takes the new one.
    const bool shown = ShowPicture(*w) || ShowPicture(*w);
    lock.lock();
    if (!shown) w->failed = true;
    w->pending = false;
    w->changed.notify_all();
  }
}

// Waits until the worker has shown what it was given; the lock is then held.
std::unique_lock<std::mutex> WaitForWorker() {
  std::unique_lock<std::mutex> lock(worker->mutex);
  worker->changed.wait(lock, [] { return !worker->pending; });
  return lock;
}

}  // namespace

bool IsSoftwareRenderer() {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return false;
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (std::strstr(renderer, name)) return true;
  }
  return false;
}

bool PresentThroughSurface(SDL_Window* window, int pictureWidth, int pictureHeight) {
  // The window system's own framebuffer (shared memory on X11), never one
  // that SDL would draw through a renderer of its own: that renderer would
  // take over the GL context the show draws with.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!worker) {
    worker = new PresentWorker;
    try {
      std::thread(WorkerLoop, worker).detach();
    } catch (const std::system_error&) {
      delete worker;
      worker = nullptr;
      return false;
    }
  }

  // The show's pixel-store state is its own: read with GL's defaults.
  readBack.resize(static_cast<size_t>(pictureWidth) * pictureHeight * 4);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadPixels(0, 0, pictureWidth, pictureHeight, GL_BGRA, GL_UNSIGNED_BYTE, readBack.data());
  glPopClientAttrib();

  std::unique_lock<std::mutex> lock = WaitForWorker();
  if (worker->failed && worker->window == window) return false;
  worker->failed = false;
  worker->window = window;
  worker->pictureWidth = pictureWidth;
  worker->pictureHeight = pictureHeight;
  worker->picture.swap(readBack);
  worker->pending = true;
  worker->changed.notify_all();
  return true;
}

void ForgetPresentSurface() {
  if (!worker) return;
  std::unique_lock<std::mutex> lock = WaitForWorker();
  worker->paintedSurface = nullptr;
  worker->window = nullptr;
  worker->failed = false;
}

}  // namespace platform
