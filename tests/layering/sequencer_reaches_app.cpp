// The sequencer must not reach the demo program above it.
#include "app/demo_main.h"
