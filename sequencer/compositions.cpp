// Dispatch to the composition of the current slot.
#include "sequencer/compositions.h"

void DrawSceneComposition(int slot) {
  // The scene compositions are added slot by slot; until then a slot shows
  // only the timeline's clear.
  (void)slot;
}
