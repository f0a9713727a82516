// One frame of the show: music request, scene clock, clear, slot advance and
// the current slot's composition. Reaching slot 15 ends the show instead: the
// three mesh lists are deleted, nothing is drawn, and the caller ends.
#pragma once

// True while the show goes on; false once it has reached its end.
[[nodiscard]] bool DrawTimelineFrame(float delta);
