// The scene compositions, one draw function per slot of the slot table
// (show_state/show_slots.h), which declares them here and which
// DrawSceneComposition dispatches to. Each begins on the identity modelview
// the timeline set and hands its GL state on to the next frame and the next
// slot: nothing is restored unless a step says so. What each draws and
// leaves is said at the top of its file.
#pragma once

#include "show_state/show_slots.h"

#define TESSALINE_DECLARE_SLOT_DRAW(draw, duration, name) void draw();
TESSALINE_SHOW_SLOTS(TESSALINE_DECLARE_SLOT_DRAW)
#undef TESSALINE_DECLARE_SLOT_DRAW
