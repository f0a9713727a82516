// Reaches only downwards: the effects folder and everything below it.
#include "effects/lights_fog.h"
#include "overlays/isosurface.h"
#include "platform/picture_size.h"
#include "resources/tga_texture.h"
#include "show_state/scene_timeline.h"
