// An effect must not reach the compositions above it.
#include "sequencer/compositions.h"
