// The platform must not reach the readers above it.
#include "resources/data_archive.h"
