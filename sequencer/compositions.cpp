// Dispatch to the composition of the current slot; see compositions.h.
#include "sequencer/compositions.h"

#include <cassert>

#include "sequencer/scene_compositions.h"

namespace {

using Composition = void (*)();

#define TESSALINE_SLOT_DRAW(draw, duration, name) draw,
constexpr Composition kCompositions[kShowSceneCount] = {TESSALINE_SHOW_SLOTS(TESSALINE_SLOT_DRAW)};
#undef TESSALINE_SLOT_DRAW

}  // namespace

void DrawSceneComposition(int slot) {
  // The timeline never asks for the slot that ends the show, nor beyond it.
  assert(slot >= 0 && slot < kShowSceneCount && "scene slot out of range");
  if (slot < 0 || slot >= kShowSceneCount) return;
  kCompositions[slot]();
}
