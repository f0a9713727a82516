// The fifteen scene compositions, one function per slot, dispatched by
// DrawSceneComposition. Each begins on the identity modelview the timeline set
// and hands its GL state on to the next frame and the next slot: nothing is
// restored unless a step says so.
#pragma once

void DrawStartTitleScene();    // slot 0: shards of starttxt.tga
void DrawIntroTitleScene();    // slot 1: shards of introtxt.tga, fade
void DrawTunnelScene();        // slot 2: tunnel, masked stig1.tga, fade
void DrawRoadScene();          // slot 3: small model, scrolling strip, star overlay
void DrawHouseScene();         // slot 4: house overlay, large model, scratches, fade
void DrawMarbleScene();        // slot 5: fogged marble mesh, column, phil overlays, fade
void DrawLatticeScene();       // slot 6: cube lattice, masked credits
void DrawCubeScene();          // slot 7: telescoping cube under camera cuts, fade
void DrawRippleScene();        // slot 8: ripple isosurface and sphere, fade
void DrawCloudScene();         // slot 9: clouds under camera cuts, pyrtex overlays, fade
void DrawBlobScene();          // slot 10: blob isosurface
void DrawBlobSphereScene();    // slot 11: blob isosurface and sphere
void DrawChromeScene();        // slot 12: chrome mesh, turning model, scroller, fade
void DrawSwirlScene();         // slot 13: colour swirl, masked overlay, spinning meshes
void DrawFountainScene();      // slot 14: dot fountain and the two closing scrollers
