#include "generation/bsp_tree_node_bounds.h"

#include <gtest/gtest.h>

#include "generation/bsp_tree_node.h"

namespace DungeonGenerator {
namespace {

struct ContainCase {
  BSPTreeNodeBounds bounds;
  CellLocation location;
  bool expected;
};

TEST(BSPTreeNodeBoundsTest, ContainHalvesGridPositionsAndExcludesTheMaximum) {
  const BSPTreeNodeBounds b(1, 2, 4, 5);
  const ContainCase cases[] = {
      {b, {3, 5}, true},                                // floor position (1, 2): the minimum corner is inside
      {b, {7, 9}, true},                                // (3, 4): the last column and row
      {b, {9, 5}, false},                               // column 4 is the exclusive maximum
      {b, {3, 11}, false},                              // row 5 likewise
      {b, {1, 5}, false},                               // column 0 lies west of the area
      {b, {2, 4}, true},                                // even positions halve to (1, 2) as well
      {BSPTreeNodeBounds(0, 0, 2, 2), {-1, 1}, true},   // -1 / 2 rounds towards zero, to column 0
      {BSPTreeNodeBounds(1, 0, 2, 2), {-1, 1}, false},  // ... so it is not column 1
  };
  for (const ContainCase& c : cases) {
    EXPECT_EQ(c.bounds.Contain(c.location), c.expected)
        << c.bounds.ToString() << " " << c.location.ToString();
  }
}

TEST(BSPTreeNodeBoundsTest, ToStringListsXRangeThenYRange) {
  EXPECT_EQ(BSPTreeNodeBounds(1, 2, 4, 5).ToString(), "X[1,4] Y[2,5]");
  EXPECT_EQ(BSPTreeNodeBounds(0, -1, 0, 3).ToString(), "X[0,0] Y[-1,3]");
}

TEST(BSPTreeNodeTest, NewNodeIsALeafWithoutRoom) {
  BSPTreeNode node(0, 1, 6, 7);
  EXPECT_EQ(node.areaBounds, BSPTreeNodeBounds(0, 1, 6, 7));
  EXPECT_FALSE(node.roomBounds.has_value());
  EXPECT_TRUE(node.IsLeaf());
  node.left = std::make_unique<BSPTreeNode>(0, 1, 3, 7);
  EXPECT_TRUE(node.IsLeaf()) << "a node with one half is still treated as a leaf";
  node.right = std::make_unique<BSPTreeNode>(3, 1, 6, 7);
  EXPECT_FALSE(node.IsLeaf());
}

}  // namespace
}  // namespace DungeonGenerator
