// colors.tga on one quad with sine-driven texture coordinates and matrix.
#pragma once

void DrawColourSwirl();
