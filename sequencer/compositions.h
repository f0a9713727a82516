// The compositions of scene slots 0 to 14, one per slot, called by
// DrawTimelineFrame after the clear and the identity modelview.
#pragma once

// Draws the composition of the given slot (0..14); any other value draws nothing.
void DrawSceneComposition(int slot);
