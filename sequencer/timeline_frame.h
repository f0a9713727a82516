// One frame of the show: music request, scene clock, clear, slot advance and
// the current slot's composition. Reaching the end slot ends the show
// instead: the three mesh lists are deleted, nothing is drawn, and the caller
// ends.
#pragma once

// True while the show goes on; false once it has reached its end.
[[nodiscard]] bool DrawTimelineFrame(float delta);

// What every frame begins with: the colour and depth buffers cleared and the
// identity modelview, on which the compositions build.
void ClearSceneFrame();
