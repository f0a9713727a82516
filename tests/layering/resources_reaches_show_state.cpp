// A reader must not reach the show state above it.
#include "show_state/scene_textures.h"
