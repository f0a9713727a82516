// Render scale; see render_scale.h.
#include "show_state/render_scale.h"

float renderPixelScale = 1.0f;
