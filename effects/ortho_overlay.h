// Pixel-sized 800 x 600 orthographic overlay brackets.
#pragma once

void BeginOrtho2D();
void EndOrtho2D();
