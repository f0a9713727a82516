// The cloud's breadth-first tetrahedron list (no GL needed).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "overlays/clouds.h"

namespace {

// Walks the list from head through each next pointer until it reaches null, keeping list order, so
// a null head gives an empty vector.
std::vector<const CloudNode*> Nodes(const CloudNode* head) {
  std::vector<const CloudNode*> nodes;
  for (; head; head = head->next) nodes.push_back(head);
  return nodes;
}

// Hands a built list to cloudList so ReleaseCloudList frees it.
struct ListOwner {
  // ReleaseCloudList runs before the assignment so a list left in cloudList by an earlier test is
  // freed rather than overwritten; the destructor frees this one, so every test ends with
  // cloudList empty.
  explicit ListOwner(CloudNode* list) {
    ReleaseCloudList();
    cloudList = list;
  }
  ~ListOwner() { ReleaseCloudList(); }
};

// A node's four corners depend only on its own size and are compared exactly; for size 10 they are
// (-10, -10, 10), (10, -10, 10), (0, 10, 0) and (0, -12.5, -12.5).
void ExpectCorners(const CloudNode* node) {
  const float s = node->size;
  const std::array<std::array<float, 3>, 4> expected = {
      {{-s, -s, s}, {s, -s, s}, {0.0f, s, 0.0f}, {0.0f, -1.25f * s, -1.25f * s}}};
  const float* corners[4] = {node->corner1, node->corner2, node->corner3, node->corner4};
  for (int c = 0; c < 4; ++c) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(corners[c][axis], expected[c][axis]);
  }
}

}  // namespace

TEST(CloudList, DepthZeroIsTheRootAlone) {
  ListOwner owner(BuildCloudTetrahedra(0));
  const auto nodes = Nodes(cloudList);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->level, 0);
  EXPECT_EQ(nodes[0]->size, 10.0f);
  EXPECT_EQ(nodes[0]->position[0], 0.0f);
  EXPECT_EQ(nodes[0]->position[1], 0.0f);
  EXPECT_EQ(nodes[0]->position[2], 0.0f);
  ExpectCorners(nodes[0]);
}

// Each child's position is the parent's position plus the parent's corner offsets taken at the
// child's size 5, in corner order 1 to 4: corner 4 gives (0, -1.25 * 5, -1.25 * 5) = (0, -6.25,
// -6.25).
TEST(CloudList, DepthOneIsFourHalfSizeCopiesAtTheCornersInOrder) {
  ListOwner owner(BuildCloudTetrahedra(1));
  const auto nodes = Nodes(cloudList);
  ASSERT_EQ(nodes.size(), 4u);
  const float expected[4][3] = {{-5, -5, 5}, {5, -5, 5}, {0, 5, 0}, {0, -6.25f, -6.25f}};
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(nodes[n]->level, 1);
    EXPECT_EQ(nodes[n]->size, 5.0f);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(nodes[n]->position[axis], expected[n][axis]) << "node " << n << " axis " << axis;
    }
    ExpectCorners(nodes[n]);
  }
}

// Only the deepest level is kept: 4^6 = 4096 leaves, each of size 10 / 2^6 = 0.15625.
TEST(CloudList, DepthSixHoldsOnlyTheFourThousandNinetySixLeaves) {
  ListOwner owner(BuildCloudTetrahedra(kCloudDepth));
  EXPECT_EQ(kCloudDepth, 6);
  const auto nodes = Nodes(cloudList);
  ASSERT_EQ(nodes.size(), 4096u);
  for (const CloudNode* node : nodes) {
    ASSERT_EQ(node->level, 6);
    ASSERT_EQ(node->size, 0.15625f);
  }
  ExpectCorners(nodes[0]);
  // The first leaf went to corner 1 six times: -(5 + 2.5 + ... + 0.15625).
  EXPECT_EQ(nodes[0]->position[0], -9.84375f);
  EXPECT_EQ(nodes[0]->position[1], -9.84375f);
  EXPECT_EQ(nodes[0]->position[2], 9.84375f);
  // Breadth first: the last leaf went to corner 4 six times.
  EXPECT_FLOAT_EQ(nodes.back()->position[1], -1.25f * 9.84375f);
  EXPECT_EQ(nodes.back()->position[0], 0.0f);
}

// cloudList is set directly here, so release runs on a real list first and then on an already
// empty one, which must leave it null.
TEST(CloudList, ReleaseEmptiesTheListAndIsSafeTwice) {
  cloudList = BuildCloudTetrahedra(2);
  ReleaseCloudList();
  EXPECT_EQ(cloudList, nullptr);
  ReleaseCloudList();
  EXPECT_EQ(cloudList, nullptr);
}
