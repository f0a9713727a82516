// The compositions of the show's scene slots, one per slot of the slot table,
// called by DrawTimelineFrame after the clear and the identity modelview.
#pragma once

// Draws the composition of the given slot (0 .. kShowSceneCount - 1); any
// other value draws nothing.
void DrawSceneComposition(int slot);
