// DrawTimelineFrame on real GL: the two float additions, the frame in which
// a slot begins, one slot per frame, and the end slot (mesh lists
// deleted, the end reported, the frame never drawn further).
#include <gtest/gtest.h>

#include <cstring>

#include "sequencer/timeline_frame.h"
#include "show_state/mesh_lists.h"
#include "show_state/scene_timeline.h"
#include "tests/support/gl_frame_readback.h"
#include "tests/support/gl_test_support.h"

namespace {

class TimelineFrame : public testing::Test {
 protected:
  void SetUp() override { sceneTimeline = {}; }
  void TearDown() override { sceneTimeline = {}; }
  // Frames until the slot changes; the frame in which it changes counts.
  static int FramesUntilSlotChanges(float delta, int limit) {
    const int slot = sceneTimeline.sceneSlot;
    for (int frame = 1; frame <= limit; ++frame) {
      EXPECT_TRUE(DrawTimelineFrame(delta));
      if (sceneTimeline.sceneSlot != slot) return frame;
    }
    return -1;
  }
};

constexpr float kUlpAtOne = 1.0f / 8388608.0f;  // 2^-23

}  // namespace

TEST_F(TimelineFrame, SceneTimeGrowsByTwoSeparateFloatAdditions) {
  // 0.6 ulp twice rounds up twice (1 + 2 ulp); added as one 1.2 ulp step it
  // would round to 1 + 1 ulp.
  sceneTimeline.sceneTime = 1.0f;
  EXPECT_TRUE(DrawTimelineFrame(0.6f * kUlpAtOne));
  EXPECT_EQ(sceneTimeline.sceneTime, 1.0f + 2.0f * kUlpAtOne);
  // 0.4 ulp twice is lost twice: the scene clock stands still.
  sceneTimeline.sceneTime = 1.0f;
  EXPECT_TRUE(DrawTimelineFrame(0.4f * kUlpAtOne));
  EXPECT_EQ(sceneTimeline.sceneTime, 1.0f);
}

TEST_F(TimelineFrame, ASlotBeginsInTheFirstFrameThatPassesItsDuration) {
  // n is the smallest whole number with 2 n d > duration: for slot 0 (28.5)
  // and d = 0.25 that is 58; for d = 0.125, 115. These steps add exactly.
  EXPECT_EQ(FramesUntilSlotChanges(0.25f, 1000), 58);
  EXPECT_EQ(sceneTimeline.sceneSlot, 1);
  EXPECT_EQ(sceneTimeline.sceneTime, 0.0f);  // the excess is dropped
  sceneTimeline = {};
  EXPECT_EQ(FramesUntilSlotChanges(0.125f, 1000), 115);
  // Slot 1 lasts 27.5: exactly 27.5 after 55 frames does not advance; 56 does.
  EXPECT_EQ(FramesUntilSlotChanges(0.25f, 1000), 56);
  EXPECT_EQ(sceneTimeline.sceneSlot, 2);
}

TEST_F(TimelineFrame, AHugeDeltaMovesOneSlotPerFrame) {
  for (int slot = 1; slot <= 14; ++slot) {
    EXPECT_TRUE(DrawTimelineFrame(1000.0f));
    EXPECT_EQ(sceneTimeline.sceneSlot, slot);
    EXPECT_EQ(sceneTimeline.sceneTime, 0.0f);
  }
}

TEST_F(TimelineFrame, SlotFifteenEndsTheShow) {
  glDeleteLists(1, 1000);
  meshList1 = glGenLists(1);
  meshList2 = glGenLists(1);
  meshList3 = glGenLists(1);
  meshList4 = glGenLists(1);
  meshList5 = glGenLists(1);
  for (GLuint list : {meshList1, meshList2, meshList3, meshList4, meshList5}) {
    glNewList(list, GL_COMPILE);
    glEndList();
  }
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(3.0f, 0.0f, 0.0f);
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);

  const int lastScene = kEndOfShowSlot - 1;
  sceneTimeline.sceneSlot = lastScene;
  sceneTimeline.sceneTime = sceneDurations[lastScene] - 0.5f;
  EXPECT_TRUE(DrawTimelineFrame(0.25f));  // the duration exactly: equal, stays in the slot
  EXPECT_EQ(sceneTimeline.sceneSlot, lastScene);
  EXPECT_FALSE(DrawTimelineFrame(0.25f));
  EXPECT_EQ(sceneTimeline.sceneSlot, kEndOfShowSlot);
  // The last frame was cleared with an identity modelview, and nothing more.
  EXPECT_TRUE(gltest::IsIdentity(gltest::GetMatrix(GL_MODELVIEW_MATRIX)));
  EXPECT_EQ(gltest::PixelAt(400, 300)[2], 255);
  // Three of the five mesh lists are deleted.
  EXPECT_FALSE(glIsList(meshList1));
  EXPECT_FALSE(glIsList(meshList2));
  EXPECT_FALSE(glIsList(meshList3));
  EXPECT_TRUE(glIsList(meshList4));
  EXPECT_TRUE(glIsList(meshList5));
  glDeleteLists(meshList4, 1);
  glDeleteLists(meshList5, 1);
  meshList1 = meshList2 = meshList3 = meshList4 = meshList5 = 0;
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}
