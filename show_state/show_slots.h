// The show's slots, in the order they play: one row per scene. Everything
// that depends on how many scenes there are or how long they last derives
// from this table: the timeline's durations, the dispatch to the draw
// functions, the capture's schedule, the demo's --start bound, the scripts
// (through `tessaline-capture --slots`) and the packaging texts.
//
// A row is SHOW_SLOT(draw function, duration, name):
//   draw function  the slot's composition in sequencer/, declared from this row
//   duration       scene-time units of half a second (a float: its rounding is
//                  part of the timing, the slot ends once the time exceeds it)
//   name           a short name for listings and benchmark output
// After the last row comes the end of the show, a slot with no scene.
//
// A new scene is a new row and its draw function; the music generator's
// sections are pinned to these slot starts (a test checks they agree).
#pragma once

#define TESSALINE_SHOW_SLOTS(SHOW_SLOT)                \
  SHOW_SLOT(DrawStartTitleScene, 28.5f, "start title") \
  SHOW_SLOT(DrawIntroTitleScene, 27.5f, "intro title") \
  SHOW_SLOT(DrawTunnelScene, 28.2f, "tunnel")          \
  SHOW_SLOT(DrawRoadScene, 26.0f, "road")              \
  SHOW_SLOT(DrawHouseScene, 28.0f, "house")            \
  SHOW_SLOT(DrawMarbleScene, 27.0f, "marble")          \
  SHOW_SLOT(DrawLatticeScene, 27.0f, "lattice")        \
  SHOW_SLOT(DrawCubeScene, 27.0f, "cube")              \
  SHOW_SLOT(DrawRippleScene, 27.0f, "ripple")          \
  SHOW_SLOT(DrawCloudScene, 27.0f, "clouds")           \
  SHOW_SLOT(DrawBlobScene, 27.5f, "blob")              \
  SHOW_SLOT(DrawBlobSphereScene, 26.0f, "blob sphere") \
  SHOW_SLOT(DrawChromeScene, 27.0f, "chrome")          \
  SHOW_SLOT(DrawSwirlScene, 27.0f, "swirl")            \
  SHOW_SLOT(DrawFountainScene, 32.0f, "fountain")

#define TESSALINE_SLOT_ONE(draw, duration, name) +1
#define TESSALINE_SLOT_DURATION(draw, duration, name) duration,
#define TESSALINE_SLOT_NAME(draw, duration, name) name,

// Slots 0 .. kShowSceneCount - 1 are scenes; slot kShowSceneCount ends the show.
constexpr int kShowSceneCount = 0 TESSALINE_SHOW_SLOTS(TESSALINE_SLOT_ONE);
constexpr int kEndOfShowSlot = kShowSceneCount;
constexpr int kSceneSlotCount = kShowSceneCount + 1;

// The end slot's duration is never compared: reaching the slot ends the show.
constexpr float kEndOfShowDuration = 0.001f;

inline constexpr const char* kShowSlotNames[kShowSceneCount] = {
    TESSALINE_SHOW_SLOTS(TESSALINE_SLOT_NAME)};

// Seconds of real time from the show's start to the start of a slot (0 ..
// kSceneSlotCount - 1), by the table's durations in double: the frame a slot
// really begins on also depends on the frame rate and the float clock.
constexpr double SlotStartSeconds(int slot) {
  constexpr float durations[kShowSceneCount] = {TESSALINE_SHOW_SLOTS(TESSALINE_SLOT_DURATION)};
  double seconds = 0.0;
  for (int i = 0; i < slot && i < kShowSceneCount; ++i) seconds += durations[i] / 2.0;
  return seconds;
}
static_assert(kShowSceneCount > 0, "the show needs at least one scene");
