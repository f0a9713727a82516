// Flickering black film scratches, drawn between BeginOrtho2D and EndOrtho2D.
// Takes 80 values from the shared random generator per call.
#pragma once

void DrawScratchLines();
