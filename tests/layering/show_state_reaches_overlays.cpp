// Shared show state must not reach the overlays above it.
#include "overlays/isosurface.h"
