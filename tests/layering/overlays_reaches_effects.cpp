// An overlay must not reach the effects above it.
#include "effects/lights_fog.h"
