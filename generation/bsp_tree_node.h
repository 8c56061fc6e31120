#pragma once

// One node of the binary space partition of a storey: its area, the bounds of the room that
// represents it (a leaf's own room, or for an inner node the child room nearer the map's centre),
// and its two halves.

#include <memory>
#include <optional>

#include "generation/bsp_split_direction.h"
#include "generation/bsp_tree_node_bounds.h"

namespace DungeonGenerator {

class BSPTreeNode {
 public:
  BSPTreeNode(std::int32_t min_x, std::int32_t min_y, std::int32_t max_x, std::int32_t max_y)
      : areaBounds(min_x, min_y, max_x, max_y) {}

  BSPTreeNodeBounds areaBounds;
  // Absent until a room is carved for the node (or, for an inner node, until its halves are linked).
  std::optional<BSPTreeNodeBounds> roomBounds;
  // How this node was cut; meaningless for a leaf.
  BSPSplitDirection splitDirection = BSPSplitDirection::HORIZONTAL;
  // HORIZONTAL: left is the lower part (smaller y), right the upper. VERTICAL: left is the western
  // part, right the eastern. Both absent for a leaf.
  std::unique_ptr<BSPTreeNode> left;
  std::unique_ptr<BSPTreeNode> right;

  bool IsLeaf() const { return left == nullptr || right == nullptr; }
};

}  // namespace DungeonGenerator
