// An eye, seen through sphere maps on the blobs and wrapped round a sphere:
// sclera with fine red veins, a two-tone iris of radial fibres, a dark limbal
// ring, the pupil and a window-shaped highlight.
#include <algorithm>
#include <cmath>

#include "tools/imagegen/noise.h"
#include "tools/imagegen/painters.h"

namespace {
constexpr float kTau = 6.28318530718f;
}

Image PaintEye() {
  constexpr int kSize = 1024;
  constexpr float kIris = 0.30f, kPupil = 0.105f;
  Image image(kSize, kSize);
  // Veins: random walks from the rim towards the iris, branching as they go.
  Plane veins(kSize, kSize);
  RandomStream random(501);
  struct Walker {
    float x, y, angle, width;
    int steps;
  };
  std::vector<Walker> walkers;
  for (int i = 0; i < 34; ++i) {
    const float a = random.Range(0, kTau);
    const float r = random.Range(0.47f, 0.52f) * kSize;
    walkers.push_back({kSize * 0.5f + std::cos(a) * r, kSize * 0.5f + std::sin(a) * r,
                       a + kTau * 0.5f, random.Range(1.6f, 3.2f), 40 + random.Below(50)});
  }
  while (!walkers.empty()) {
    Walker w = walkers.back();
    walkers.pop_back();
    for (int s = 0; s < w.steps && w.width > 0.35f; ++s) {
      w.angle += random.Range(-0.35f, 0.35f);
      const float nx = w.x + std::cos(w.angle) * 4.0f, ny = w.y + std::sin(w.angle) * 4.0f;
      const float rr = std::hypot(nx - kSize * 0.5f, ny - kSize * 0.5f) / kSize;
      if (rr < kIris + 0.02f) break;
      DrawLine(veins, w.x, w.y, nx, ny, w.width, 0.8f);
      w.x = nx;
      w.y = ny;
      w.width *= 0.985f;
      if (random.Unit() < 0.035f)
        walkers.push_back({w.x, w.y, w.angle + random.Range(-0.9f, 0.9f), w.width * 0.7f, 25});
    }
  }
  BlurPlane(veins, 1.2f, Edge::Clamp);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize - 0.5f, dy = (y + 0.5f) / kSize - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float theta = std::atan2(dy, dx);
      // Sclera, warmer and darker towards the rim.
      Rgb c = Mix(Hex(0xF6F1EC), Hex(0xD9A8A0), SmoothStep(0.25f, 0.72f, r));
      c = c * (1.0f - 0.35f * SmoothStep(0.35f, 0.72f, r));
      c = c * (0.95f + 0.05f * Fbm(dx * 12, dy * 12, 0, 4, 502));
      c = Mix(c, Hex(0xA8222A), veins.at(x, y));
      // Iris: fibres run radially; the pattern tiles round the circle.
      const float around = (theta / kTau + 0.5f) * 64.0f;
      const float fibres = Fbm(around, r * 40.0f, 64, 5, 503);
      const float crypts = Fbm(around * 0.5f, r * 14.0f, 32, 3, 504);
      const float inner = SmoothStep(kPupil + 0.09f, kPupil + 0.02f, r + 0.02f * fibres);
      Rgb iris = Mix(Hex(0x2C7F9A), Hex(0xD9902E), inner);
      iris = iris * (0.75f + 0.5f * fibres);
      iris = Mix(iris, iris * 0.45f, SmoothStep(0.1f, 0.45f, crypts) * 0.6f);
      iris = Mix(iris, Hex(0x0C1A22), SmoothStep(kIris - 0.035f, kIris, r));  // limbal ring
      const float irisEdge = SmoothStep(kIris + 0.004f, kIris - 0.004f, r);
      c = Mix(c, iris, irisEdge);
      // Pupil with a soft edge.
      c = Mix(c, Hex(0x030303), SmoothStep(kPupil + 0.004f, kPupil - 0.004f, r + 0.006f * fibres));
      // Highlights: a window reflection and a small second glint.
      const float hx = dx + 0.085f, hy = dy + 0.095f;
      const float box = std::pow(
          std::pow(std::fabs(hx) / 0.045f, 4.0f) + std::pow(std::fabs(hy) / 0.055f, 4.0f), 0.25f);
      const float bars = std::max(SmoothStep(0.006f, 0.003f, std::fabs(hx)),
                                  SmoothStep(0.006f, 0.003f, std::fabs(hy + 0.005f)));
      const float window = SmoothStep(1.0f, 0.75f, box) * (1.0f - 0.8f * bars);
      const float glint =
          std::exp(-((dx - 0.075f) * (dx - 0.075f) + (dy - 0.085f) * (dy - 0.085f)) / 0.0003f);
      c = Mix(c, Hex(0xFFFFFF), window * 0.85f);
      c = c + Hex(0xFFFFFF) * (glint * 0.5f);
      image.at(x, y) = c;
    }
  ClampImage(image);
  return image;
}
