// Entry point of the demo: no arguments, no settings.
#include "app/demo_main.h"

int main() { return RunDemo(); }
