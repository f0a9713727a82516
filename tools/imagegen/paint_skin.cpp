// The figure's skin, painted part by part in the rectangles the mesh maps:
// a graphite suit with teal light strips and orange armour accents, a chest
// plate with the hexagon crest, a glowing visor across the eyes, boots.
// Inside a part's rectangle u runs round it (0.5 at its front, 0.25 and 0.75
// at its sides: the inner and outer side on limbs) and v along it.
#include <algorithm>
#include <cmath>

#include "tools/imagegen/figure_mesh.h"
#include "tools/imagegen/noise.h"
#include "tools/imagegen/painters.h"

namespace {

const Rgb kSuit = Hex(0x2A2F38), kSuitDark = Hex(0x1A1D24), kTeal = Hex(0x35F0D8),
          kOrange = Hex(0xFF8A2A);
const Rgb kArmour = Hex(0x8C96A4), kSkin = Hex(0xD9A385), kHair = Hex(0x3A1E14),
          kBoot = Hex(0x3A2E28);

// 1 inside the band [a, b] of x with soft edges of width w.
float Band(float x, float a, float b, float w = 0.01f) {
  return SmoothStep(a - w, a + w, x) * (1 - SmoothStep(b - w, b + w, x));
}
// Distance round the part between u values, wrapping at the back.
float RoundDistance(float u, float centre) {
  const float d = std::fabs(u - centre);
  return std::min(d, 1 - d);
}

Rgb Fabric(Rgb base, float u, float v, uint32_t seed) {
  const float weave = Fbm(u * 40, v * 40, 0, 3, seed);
  return base * (0.9f + 0.12f * weave);
}

// A teal strip of light with a soft glow, centred at u = centre.
Rgb LightStrip(Rgb c, float u, float centre, float halfWidth) {
  const float d = RoundDistance(u, centre);
  c = c + kTeal * (0.35f * std::exp(-d * d / (halfWidth * halfWidth * 9)));
  return Mix(c, Hex(0xC8FFF6), SmoothStep(halfWidth, halfWidth * 0.4f, d));
}

Rgb Torso(float u, float v) {
  Rgb c = Fabric(kSuit, u, v, 1101);
  if (v < 0.3f) c = Fabric(kSuitDark, u, v, 1102);
  // Belt with a buckle at the front.
  const float belt = Band(v, 0.28f, 0.36f);
  c = Mix(c, Hex(0x4A2C18) * (0.85f + 0.2f * Fbm(u * 60, v * 8, 0, 2, 1103)), belt);
  c = Mix(c, Hex(0xE8C070), belt * Band(u, 0.47f, 0.53f));
  // Zip line up the front.
  c = Mix(c, Hex(0x6A707A), Band(v, 0.36f, 0.95f) * Band(u, 0.497f, 0.503f, 0.003f));
  // Chest plate with bevelled edge and the crest.
  const float plate = Band(u, 0.37f, 0.63f) * Band(v, 0.58f, 0.86f);
  const float edge = plate * (1 - Band(u, 0.39f, 0.61f) * Band(v, 0.6f, 0.84f));
  c = Mix(c, kArmour * (0.85f + 0.3f * (v - 0.58f) / 0.28f), plate);
  c = Mix(c, kArmour * 1.3f, edge * 0.7f);
  const float du = (u - 0.5f) * 2.6f, dv = (v - 0.72f);
  const float hexR = std::max(std::fabs(dv) * 1.1547f + std::fabs(du) * 0.5774f, std::fabs(du));
  c = Mix(c, kTeal,
          SmoothStep(0.085f, 0.07f, hexR) * (1 - SmoothStep(0.045f, 0.03f, hexR)) * plate);
  c = Mix(c, Hex(0xE0FFFA), SmoothStep(0.03f, 0.018f, hexR) * plate);
  // Light strips down both sides and the back.
  if (v > 0.36f && v < 0.9f) {
    c = LightStrip(c, u, 0.25f, 0.012f);
    c = LightStrip(c, u, 0.75f, 0.012f);
    c = Mix(c, kSuitDark, Band(RoundDistance(u, 0.0f), -0.1f, 0.06f) * 0.6f);
    c = LightStrip(c, u, 0.0f, 0.006f);
  }
  // Orange collar round the neck opening and over the shoulders.
  c = Mix(c, kOrange * (0.8f + 0.3f * v), SmoothStep(0.9f, 0.93f, v));
  return c;
}

Rgb Head(float u, float v) {
  const float front = RoundDistance(u, 0.5f);  // 0 at the face's middle
  Rgb c = kSkin * (0.95f + 0.06f * Fbm(u * 20, v * 20, 0, 3, 1201));
  // Jaw and chin shading, ears at the sides.
  c = c * (0.8f + 0.2f * SmoothStep(0.0f, 0.25f, v));
  const float ear = std::exp(
      -(std::pow((RoundDistance(u, 0.25f)) / 0.04f, 2.0f) + std::pow((v - 0.52f) / 0.09f, 2.0f)));
  const float ear2 = std::exp(
      -(std::pow((RoundDistance(u, 0.75f)) / 0.04f, 2.0f) + std::pow((v - 0.52f) / 0.09f, 2.0f)));
  c = c * (1 - 0.25f * std::max(ear, ear2));
  // Mouth and the shadow under the nose.
  c = Mix(c, Hex(0x8A4A40), Band(v, 0.28f, 0.31f, 0.008f) * Band(front, -1, 0.05f, 0.01f));
  c = c * (1 - 0.18f * Band(v, 0.37f, 0.42f) * Band(front, -1, 0.025f, 0.01f));
  // Hair: over the crown and down the back of the head, ragged at its edge.
  const float ragged = 0.03f * Fbm(u * 30, v * 10, 0, 3, 1202);
  const float hairLine = 0.76f + ragged - 0.42f * SmoothStep(0.16f, 0.32f, front);
  const float hair = SmoothStep(hairLine - 0.015f, hairLine + 0.015f, v);
  const Rgb strands = kHair * (0.75f + 0.45f * Fbm(u * 90, v * 6, 0, 3, 1203));
  c = Mix(c, strands, hair);
  // Visor across the eyes: a glowing band that fades round the sides.
  const float visor = Band(v, 0.5f, 0.63f, 0.008f) * SmoothStep(0.2f, 0.17f, front);
  const float sheen = 0.5f + 0.5f * std::cos((v - 0.565f) * 40);
  c = Mix(c, Mix(Hex(0x0E6A70), Hex(0x9CFFF4), sheen * (1 - front * 3)), visor);
  c = Mix(c, Hex(0x202428), Band(v, 0.49f, 0.5f, 0.004f) * SmoothStep(0.21f, 0.18f, front));
  return c;
}

Rgb Neck(float u, float v) {
  Rgb c = kSkin * 0.85f;
  c = Mix(c, Fabric(kSuit, u, v, 1301), 1 - SmoothStep(0.3f, 0.34f, v));
  c = Mix(c, kOrange, Band(v, 0.26f, 0.34f));
  return c;
}

Rgb UpperArm(float u, float v) {
  Rgb c = Fabric(kSuit, u, v, 1401);
  // Shoulder guard: orange armour over the top, with a dark rim.
  const float guard = 1 - SmoothStep(0.34f, 0.37f, v);
  c = Mix(c, kOrange * (0.75f + 0.35f * (1 - v * 2.5f)), guard);
  c = Mix(c, Hex(0x3A1A08), Band(v, 0.33f, 0.37f));
  if (v > 0.37f) c = LightStrip(c, u, 0.75f, 0.02f);
  return c;
}

Rgb Forearm(float u, float v) {
  Rgb c = Fabric(kSuit, u, v, 1501);
  const float gauntlet = SmoothStep(0.55f, 0.58f, v);
  c = Mix(c, kArmour * (0.8f + 0.25f * std::cos((u - 0.75f) * 6.283f)), gauntlet);
  c = Mix(c, kTeal, Band(v, 0.64f, 0.68f) * 0.9f);
  c = Mix(c, Hex(0x50565F), Band(v, 0.93f, 1.02f));
  return c;
}

Rgb Hand(float u, float v) {
  Rgb c = Hex(0x1C1C20) * (0.9f + 0.1f * Fbm(u * 30, v * 30, 0, 2, 1601));
  c = c + Hex(0x404650) * Band(v, 0.35f, 0.5f) * 0.6f;  // knuckle ridge
  return c;
}

Rgb Thigh(float u, float v) {
  Rgb c = Fabric(kSuitDark, u, v, 1701);
  c = LightStrip(c, u, 0.75f, 0.018f);
  const float pad = SmoothStep(0.84f, 0.87f, v) * Band(u, 0.36f, 0.64f);
  c = Mix(c, kArmour, pad);
  return c;
}

Rgb Shin(float u, float v) {
  Rgb c = Fabric(kSuitDark, u, v, 1801);
  const float pad = (1 - SmoothStep(0.14f, 0.17f, v)) * Band(u, 0.36f, 0.64f);
  c = Mix(c, kArmour, pad);
  const float boot = SmoothStep(0.55f, 0.57f, v);
  c = Mix(c, kBoot * (0.85f + 0.2f * Fbm(u * 25, v * 25, 0, 3, 1802)), boot);
  c = Mix(c, kOrange, Band(v, 0.55f, 0.6f));
  return c;
}

Rgb Foot(float u, float v) {
  Rgb c = kBoot * (0.85f + 0.2f * Fbm(u * 25, v * 25, 0, 3, 1901));
  // The sole runs along the bottom (u near 0 and 1), the laces over the top.
  c = Mix(c, Hex(0x141414), SmoothStep(0.2f, 0.16f, RoundDistance(u, 0.0f)));
  const float laces = Band(v, 0.25f, 0.6f) * Band(u, 0.46f, 0.54f);
  const float cross = 0.5f + 0.5f * std::cos(v * 80);
  c = Mix(c, Hex(0xC8C0B0), laces * cross);
  c = Mix(c, kOrange, Band(v, 0.9f, 1.02f) * 0.8f);
  return c;
}

Rgb PartColour(int part, float u, float v) {
  switch (part) {
    case kTorso: return Torso(u, v);
    case kHead: return Head(u, v);
    case kNeckPart: return Neck(u, v);
    case kUpperArm: return UpperArm(u, v);
    case kForearm: return Forearm(u, v);
    case kHand: return Hand(u, v);
    case kThigh: return Thigh(u, v);
    case kShin: return Shin(u, v);
    default: return Foot(u, v);
  }
}

}  // namespace

Image PaintFigureSkin(const FigureMesh& figure) {
  Image image(figure.skinWidth, figure.skinHeight, kSuitDark);
  for (int part = 0; part < kPartCount; ++part) {
    const SkinRegion& r = figure.regions[part];
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) {
        // The inverse of the mesh's mapping, clamped so the margins repeat the edge.
        const float u = Clamp01((x - (r.x0 + 2)) / float(r.x1 - r.x0 - 4));
        const float v = Clamp01(((r.y1 - 2) - y) / float(r.y1 - r.y0 - 4));
        image.at(x, y) = PartColour(part, u, v);
      }
  }
  ClampImage(image);
  return image;
}
