#pragma once

// Binary space partition generator: splits a storey's rectangle of floor positions recursively
// (the cut alternating between rows and columns), carves one room inside every leaf area, and then,
// bottom-up, joins the two halves of every inner node with a corridor between one representative
// room of each. Corridors dug into room walls become doors.
//
// Areas and room bounds are in floor-position coordinates: column a, row b is the grid position
// (2a + 1, 2b + 1). Every draw comes from the map's generation context, in this order: the first cut's
// direction, the split points in pre-order, four draws per leaf with a room, one per corridor.

#include <cstdint>
#include <memory>
#include <vector>

#include "generation/bsp_split_direction.h"
#include "generation/bsp_tree.h"
#include "generation/bsp_tree_node.h"
#include "generation/bsp_tree_node_bounds.h"
#include "generation/bsp_virtual_map_generator_settings.h"
#include "generation/room_generator.h"
#include "generation/virtual_map_generator.h"
#include "model/cell_location.h"
#include "model/virtual_map.h"
#include "model/virtual_room.h"

namespace DungeonGenerator {

// The partition settings are the generator's own fields (a base); SetSettings copies a whole
// settings struct in.
class BSPVirtualMapGenerator : public VirtualMapGenerator, public BSPPartitionSettings {
 public:
  using Settings = BSPVirtualMapGeneratorSettings;

  void SetSettings(const Settings& settings) {
    static_cast<VirtualMapGeneratorSettings&>(*this) = settings;
    static_cast<BSPPartitionSettings&>(*this) = settings;
  }
  Settings GetSettings() const {
    Settings settings;
    static_cast<VirtualMapGeneratorSettings&>(settings) = *this;
    static_cast<BSPPartitionSettings&>(settings) = *this;
    return settings;
  }

  void GenerateWithAlgorithm(VirtualMap& map, VirtualMap* vmapBelow) override;

  // Cuts node recursively down to recursionLevel levels, listing the leaves left to right.
  void SplitNode(BSPTreeNode& node, BSPSplitDirection splitDir, float splitRange, std::int32_t recursionLevel,
                 std::vector<BSPTreeNode*>& leafNodes);
  // One draw: where an area of these bounds is cut.
  std::int32_t GetSplitPoint(const BSPTreeNodeBounds& bounds, BSPSplitDirection splitDir, float splitRange);
  // Carves the room of a leaf (four draws) and records its bounds in the node; nothing (and no
  // draw) for an empty area. A valid starting_location inside the area is covered by the room.
  std::shared_ptr<VirtualRoom> CreateRoom(VirtualMap& map, RoomGenerator& roomGenerator, BSPTreeNode& node,
                                          CellLocation starting_location);
  // Joins the halves of node and of every inner node below it, bottom-up.
  void LinkCorridors(BSPTreeNode& node, VirtualMap& map, std::int32_t recursionLevel, bool isLeft);
  // A corridor eastwards from the western room to the eastern one (one draw).
  void CreateHorizontalCorridor(VirtualMap& map, const BSPTreeNodeBounds& roomBoundsLeft,
                                const BSPTreeNodeBounds& roomBoundsRight);
  // A corridor northwards from the lower room to the upper one (one draw).
  void CreateVerticalCorridor(VirtualMap& map, const BSPTreeNodeBounds& roomBoundsBottom,
                              const BSPTreeNodeBounds& roomBoundsTop);

  // The partition of the storey generated last (nullptr before the first), kept so that it can be
  // inspected.
  const BSPTree* LastTree() const { return lastTree_.get(); }

 private:
  // The corridor width between rooms sharing `shared` rows or columns.
  std::int32_t SharedCorridorWidth(std::int32_t shared) const;

  // Shared so that the generator stays copyable with the settings component that owns it.
  std::shared_ptr<BSPTree> lastTree_;
  // The source the cuts draw from: that of the storey being generated (GenerateWithAlgorithm
  // sets it); before the first storey, the default context's.
  Random* splitRandom_ = nullptr;
};

}  // namespace DungeonGenerator
