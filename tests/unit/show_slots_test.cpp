// The slot table and what is derived from it: the timeline's durations, and
// the show's length that the build writes into the manual page and the
// package descriptions (read from the table's text by CMake).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "show_state/scene_timeline.h"
#include "show_state/show_slots.h"

TEST(ShowSlots, TimelineDurationsAreTheTablesWithTheEndSlotLast) {
  static_assert(kSceneSlotCount == kShowSceneCount + 1);
  static_assert(kEndOfShowSlot == kSceneSlotCount - 1);
  double seconds = 0.0;
  for (int slot = 0; slot < kShowSceneCount; ++slot) {
    EXPECT_DOUBLE_EQ(SlotStartSeconds(slot), seconds) << slot;
    seconds += sceneDurations[slot] / 2.0;
  }
  EXPECT_DOUBLE_EQ(SlotStartSeconds(kEndOfShowSlot), seconds);
  EXPECT_EQ(sceneDurations[kEndOfShowSlot], kEndOfShowDuration);
}

TEST(ShowSlots, NamesAreGivenAndDistinct) {
  std::set<std::string> names;
  for (const char* name : kShowSlotNames) {
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(std::string(name).empty());
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

TEST(ShowSlots, BuildTextsTellTheTablesLength) {
  EXPECT_EQ(TESSALINE_SCENE_COUNT, kShowSceneCount);
  EXPECT_EQ(TESSALINE_SHOW_SECONDS, std::lround(SlotStartSeconds(kEndOfShowSlot)));
}
