// Scales the show's picture on the CPU, bilinearly, the way a linear-filtered
// texture drawn over the destination rectangle samples it (texel centres at
// half-integers, edges clamped). Used by the present on a software renderer,
// where scaling on the CPU and handing the pixels to the window system costs
// less than drawing a scaled quad through the rasteriser.
#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// source: width x height pixels of 4 bytes, rows bottom-up (as glReadPixels
// returns them). destination: dstWidth x dstHeight pixels of 4 bytes, rows
// top-down, dstPitch bytes apart. The four bytes of a pixel are scaled
// independently, so any channel order passes through unchanged.
void ScalePictureBilinear(const uint8_t* source, int width, int height, uint8_t* destination,
                          int dstPitch, int dstWidth, int dstHeight);

// The same scale with the rows split into `bands` (1 or 2) bands, the second
// on a thread of its own; the result is the same bytes whatever the split.
void ScalePictureBilinearRows(const uint8_t* source, int width, int height, uint8_t* destination,
                              int dstPitch, int dstWidth, int dstHeight, int bands);

// Whether the scale may take its AVX2 path where the processor has it (the
// bytes are the same either way; tests compare the two).
extern bool pictureScalerMayUseAvx2;

}  // namespace platform
