// Render scale; see render_scale.h.
#include "effects/render_scale.h"

float renderPixelScale = 1.0f;
