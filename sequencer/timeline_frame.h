// One frame of the show: music request, scene clock, slot advance, clear and
// the current slot's composition. Reaching slot 15 ends the process.
#pragma once

void DrawTimelineFrame(float delta);
