// Viewport and perspective projection for a client area of width x height.
#pragma once

void ResizeScene(int width, int height);
