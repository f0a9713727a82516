// Dispatch to the composition of the current slot; see compositions.h.
#include "sequencer/compositions.h"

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
  if (slot < 0 || slot >= kCompositionCount) return;
  kCompositions[slot]();
}
