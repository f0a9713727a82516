// Dispatch to the composition of the current slot; see compositions.h.
#include "sequencer/compositions.h"

#include <cassert>

#include "sequencer/scene_compositions.h"

namespace {

using Composition = void (*)();

constexpr Composition kCompositions[] = {
    DrawStartTitleScene, DrawIntroTitleScene, DrawTunnelScene,   DrawRoadScene,
    DrawHouseScene,      DrawMarbleScene,     DrawLatticeScene,  DrawCubeScene,
    DrawRippleScene,     DrawCloudScene,      DrawBlobScene,     DrawBlobSphereScene,
    DrawChromeScene,     DrawSwirlScene,      DrawFountainScene,
};
constexpr int kCompositionCount = sizeof(kCompositions) / sizeof(kCompositions[0]);

}  // namespace

void DrawSceneComposition(int slot) {
  // The timeline never asks for the slot that ends the show, nor beyond it.
  assert(slot >= 0 && slot < kCompositionCount && "scene slot out of range");
  if (slot < 0 || slot >= kCompositionCount) return;
  kCompositions[slot]();
}
