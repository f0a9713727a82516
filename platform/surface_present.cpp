// Present through the window surface; see surface_present.h.
#include "platform/surface_present.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/picture_scaler.h"

namespace platform {
namespace {

std::vector<uint8_t> picture;           // the read-back picture, BGRA, rows bottom-up
// The surface whose bars are painted, and its size then.
SDL_Surface* paintedSurface = nullptr;
int paintedWidth = 0;
int paintedHeight = 0;

// Little-endian 32-bit pixels whose bytes in memory are B, G, R, (X or A):
// exactly what GL_BGRA / GL_UNSIGNED_BYTE reads back.
bool WritableFormat(const SDL_PixelFormat* format) {
  return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000u &&
         format->Gmask == 0x0000FF00u && format->Bmask == 0x000000FFu;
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
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || !WritableFormat(surface->format)) return false;

  const double scale = std::min(static_cast<double>(surface->w) / pictureWidth,
                                static_cast<double>(surface->h) / pictureHeight);
  SDL_Rect rect;
  rect.w = static_cast<int>(std::lround(pictureWidth * scale));
  rect.h = static_cast<int>(std::lround(pictureHeight * scale));
  rect.x = (surface->w - rect.w) / 2;
  rect.y = (surface->h - rect.h) / 2;
  if (rect.w <= 0 || rect.h <= 0) return true;

  // The show's pixel-store state is its own: read with GL's defaults.
  picture.resize(static_cast<size_t>(pictureWidth) * pictureHeight * 4);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadPixels(0, 0, pictureWidth, pictureHeight, GL_BGRA, GL_UNSIGNED_BYTE, picture.data());
  glPopClientAttrib();

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const bool repaintBars =
      surface != paintedSurface || surface->w != paintedWidth || surface->h != paintedHeight;
  if (repaintBars) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    paintedSurface = surface;
    paintedWidth = surface->w;
    paintedHeight = surface->h;
  }
  uint8_t* corner = static_cast<uint8_t*>(surface->pixels) +
                    static_cast<size_t>(rect.y) * surface->pitch + static_cast<size_t>(rect.x) * 4;
  ScalePictureBilinear(picture.data(), pictureWidth, pictureHeight, corner, surface->pitch, rect.w,
                       rect.h);
  // Opaque alpha wherever the surface has an alpha channel.
  if (surface->format->Amask) {
    for (int y = 0; y < rect.h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(corner + static_cast<size_t>(y) * surface->pitch);
      for (int x = 0; x < rect.w; ++x) row[x] |= surface->format->Amask;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

  const int result = repaintBars ? SDL_UpdateWindowSurface(window)
                                 : SDL_UpdateWindowSurfaceRects(window, &rect, 1);
  return result == 0;
}

void ForgetPresentSurface() { paintedSurface = nullptr; }

}  // namespace platform
