#pragma once

// The binary space partition of one storey; it lives for that storey's generation only.

#include <memory>

#include "generation/bsp_tree_node.h"

namespace DungeonGenerator {

struct BSPTree {
  std::unique_ptr<BSPTreeNode> root;
};

}  // namespace DungeonGenerator
