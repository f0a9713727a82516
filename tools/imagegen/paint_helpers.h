// Small building blocks shared by the painters: palettes, glows, soft shapes,
// the faint triangle lattice behind the titles, text along an arc.
#pragma once
#include <string>

#include "tools/imagegen/raster.h"
#include "tools/imagegen/text_render.h"

// Cosine palette: a + b * cos(2π (c t + d)) per channel.
Rgb CosinePalette(float t, Rgb a, Rgb b, Rgb c, Rgb d);

// Adds text light: a blurred halo of glowColour (radius in pixels) and the
// sharp coverage in coreColour on top.
void AddGlowingCoverage(Image& image, const Plane& coverage, Rgb coreColour, Rgb glowColour,
                        float glowRadius, float glowGain);

// Coverage of a filled, anti-aliased convex polygon (top-down pixel coordinates).
void FillPolygon(Plane& coverage, const float* xy, int pointCount, float value = 1.0f);
// Coverage of an anti-aliased line segment of the given width.
void DrawLine(Plane& coverage, float x0, float y0, float x1, float y1, float width,
              float value = 1.0f);
// Coverage of a filled anti-aliased disc or ring (inner 0 = disc).
void FillRing(Plane& coverage, float cx, float cy, float outer, float inner, float value = 1.0f);

// A faint lattice of equilateral triangles, the show's background motif.
// Lines of the given spacing; seed varies which cells glow.
Plane TriangleLattice(int width, int height, float spacing, float lineWidth, uint32_t seed);

// Glyphs set along a circle (centre, radius) centred on angle (radians,
// 0 = up, clockwise); letters stand upright on the outside when outward.
void DrawTextOnArc(Plane& coverage, const TextStyle& style, const std::string& text, float cx,
                   float cy, float radius, float centreAngle, bool outward);

// Multiplies the image by the coverage (used to keep light inside a shape).
void MaskImage(Image& image, const Plane& coverage);
// Grows coverage by roughly radius pixels (blur then re-threshold softly).
Plane Dilate(const Plane& coverage, float radius);

// Adds coverage coloured by a vertical gradient from top (at y0) to bottom (at y1).
void AddGradientCoverage(Image& image, const Plane& coverage, Rgb top, Rgb bottom, float y0,
                         float y1);
// Alpha plane from brightness, for images written with 32 bits.
void AlphaFromLight(Image& image);

// A cut-out pair for the masked overlays: the mask is white with the shape in
// black (a soft grey shadow around it), the image is the shape in colour on
// black. Colours inside the shape are lifted so no part of it reads as black.
struct MaskedPair {
  Image image;
  Image mask;
};
MaskedPair MakeMaskedPair(const Plane& silhouette, const Image& colour, float shadowRadius,
                          float shadowStrength);
