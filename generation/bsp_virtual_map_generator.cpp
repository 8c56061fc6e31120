#include "generation/bsp_virtual_map_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/log.h"
#include "model/direction_type.h"
#include "model/random.h"

namespace DungeonGenerator {

namespace {

// Distance of a room's centre from the map's centre, in floor positions, with integer halving.
std::int32_t DistanceFromMapCentre(const BSPTreeNodeBounds& r, const VirtualMap& map) {
  return std::abs((r.min_x + r.max_x) / 2 - map.ActualWidth() / 2) +
         std::abs((r.min_y + r.max_y) / 2 - map.ActualHeight() / 2);
}

CellLocation GridLocation(std::int32_t column, std::int32_t row) {
  return CellLocation(2 * column + 1, 2 * row + 1);
}

}  // namespace

void BSPVirtualMapGenerator::GenerateWithAlgorithm(VirtualMap& map, VirtualMap* vmapBelow) {
  map.ResetToRocks();
  // On an upper storey the room of the leaf holding the stairs is made to cover them.
  const CellLocation start = vmapBelow != nullptr ? vmapBelow->end : CellLocation::INVALID;

  lastTree_ = std::make_shared<BSPTree>();
  lastTree_->root = std::make_unique<BSPTreeNode>(0, 0, map.ActualWidth(), map.ActualHeight());
  BSPTreeNode& root = *lastTree_->root;
  splitRandom_ = &map.random();
  const auto splitDir = static_cast<BSPSplitDirection>(map.random().Next(0, 1));

  std::vector<BSPTreeNode*> leafNodes;
  SplitNode(root, splitDir, splitRange, nSplits, leafNodes);

  RoomGenerator roomGenerator;
  // Indexed densely over this storey's grid: every room position is asked about once.
  roomGenerator.usedLocations = LocationList(map.Width(), map.Height());
  map.rooms.emplace();
  for (BSPTreeNode* leaf : leafNodes) {
    std::shared_ptr<VirtualRoom> room = CreateRoom(map, roomGenerator, *leaf, start);
    if (room == nullptr) continue;
    room->sequentialId = static_cast<std::int32_t>(map.rooms->size());
    map.rooms->push_back(std::move(room));
  }

  // The corridors only carve: the rooms stay as they are, so every corridor step's "inside a
  // room?" question is answered from one table instead of a walk over all rooms.
  const VirtualMap::RoomCoverageHold coverage(map);
  LinkCorridors(root, map, 0, false);
}

void BSPVirtualMapGenerator::SplitNode(BSPTreeNode& node, BSPSplitDirection splitDir, float range,
                                       std::int32_t recursionLevel, std::vector<BSPTreeNode*>& leafNodes) {
  // A negative depth would otherwise never reach the leaves.
  if (recursionLevel <= 0) {
    leafNodes.push_back(&node);
    return;
  }
  const std::int32_t s = GetSplitPoint(node.areaBounds, splitDir, range);
  node.splitDirection = splitDir;
  const BSPTreeNodeBounds& a = node.areaBounds;
  if (splitDir == BSPSplitDirection::HORIZONTAL) {
    node.left = std::make_unique<BSPTreeNode>(a.min_x, a.min_y, a.max_x, s);
    node.right = std::make_unique<BSPTreeNode>(a.min_x, s, a.max_x, a.max_y);
  } else {
    node.left = std::make_unique<BSPTreeNode>(a.min_x, a.min_y, s, a.max_y);
    node.right = std::make_unique<BSPTreeNode>(s, a.min_y, a.max_x, a.max_y);
  }
  const BSPSplitDirection childDir = OtherSplitDirection(splitDir);
  SplitNode(*node.left, childDir, range, recursionLevel - 1, leafNodes);
  SplitNode(*node.right, childDir, range, recursionLevel - 1, leafNodes);
}

std::int32_t BSPVirtualMapGenerator::GetSplitPoint(const BSPTreeNodeBounds& bounds,
                                                   BSPSplitDirection splitDir, float range) {
  const bool horizontal = splitDir == BSPSplitDirection::HORIZONTAL;
  const std::int32_t lo = horizontal ? bounds.min_y : bounds.min_x;
  const std::int32_t hi = horizontal ? bounds.max_y : bounds.max_x;
  // Single precision throughout: the cut positions of every seed depend on these roundings.
  const float half = range * 0.5f;
  const float extent = static_cast<float>(hi - lo);
  std::int32_t a = lo + static_cast<std::int32_t>((0.5f - half) * extent);
  if (a == 0) a = 1;
  const std::int32_t b = lo + static_cast<std::int32_t>((half + 0.5f) * extent);
  return (splitRandom_ ? *splitRandom_ : GenerationContext::Default().random()).Next(a, b);
}

std::shared_ptr<VirtualRoom> BSPVirtualMapGenerator::CreateRoom(VirtualMap& map, RoomGenerator& roomGenerator,
                                                                BSPTreeNode& node,
                                                                CellLocation starting_location) {
  const BSPTreeNodeBounds& area = node.areaBounds;
  const std::int32_t dx = area.max_x - area.min_x;
  const std::int32_t dy = area.max_y - area.min_y;
  // Only an extent of exactly 0 is refused. A cut drawn at 1 in an empty range at 0 can leave a
  // sibling of extent -1; it still gets its four draws and a room next to its area (on the grid's
  // edge that room reads outside the grid, which ends the generation), as every seed expects.
  if (dx == 0 || dy == 0) {
    base::Log::Warning("Room size too small to be created! " + std::to_string(dx) + "," + std::to_string(dy));
    return nullptr;
  }
  const std::int32_t minW =
      std::max(1, static_cast<std::int32_t>(std::floor(roomSizeMinRange * static_cast<float>(dx))));
  const std::int32_t maxW =
      std::max(1, static_cast<std::int32_t>(std::ceil(roomSizeMaxRange * static_cast<float>(dx))));
  const std::int32_t minH =
      std::max(1, static_cast<std::int32_t>(std::floor(roomSizeMinRange * static_cast<float>(dy))));
  const std::int32_t maxH =
      std::max(1, static_cast<std::int32_t>(std::ceil(roomSizeMaxRange * static_cast<float>(dy))));

  Random& random = map.random();
  std::int32_t width = random.Next(minW, maxW);
  std::int32_t height = random.Next(minH, maxH);
  std::int32_t x = area.min_x + random.Next(dx - width);
  std::int32_t y = area.min_y + random.Next(dy - height);

  if (starting_location.isValid()) {
    const std::int32_t sx = starting_location.x / 2;
    const std::int32_t sy = starting_location.y / 2;
    if (area.min_x <= sx && sx < area.max_x && area.min_y <= sy && sy < area.max_y) {
      // Shifting towards the stairs keeps the extent; reaching beyond the far edge grows it.
      if (sy < y) y = sy;
      if (sy + 1 >= y + height) height = sy - y + 1;
      if (sx < x) x = sx;
      if (sx + 1 >= x + width) width = sx - x + 1;
    }
  }

  node.roomBounds = BSPTreeNodeBounds(x, y, x + width, y + height);
  return roomGenerator.CreateRoom(map, width, height, 2 * x + 1, 2 * y + 1);
}

void BSPVirtualMapGenerator::LinkCorridors(BSPTreeNode& node, VirtualMap& map, std::int32_t recursionLevel,
                                           bool /*isLeft*/) {
  if (node.IsLeaf()) return;
  LinkCorridors(*node.left, map, recursionLevel + 1, false);
  LinkCorridors(*node.right, map, recursionLevel + 1, false);
  // A half without a room cannot be joined; this node then has no representative room either.
  if (!node.left->roomBounds.has_value() || !node.right->roomBounds.has_value()) return;

  const BSPTreeNodeBounds& leftRoom = *node.left->roomBounds;
  const BSPTreeNodeBounds& rightRoom = *node.right->roomBounds;
  if (node.splitDirection == BSPSplitDirection::VERTICAL) {
    CreateHorizontalCorridor(map, leftRoom, rightRoom);
  } else {
    CreateVerticalCorridor(map, leftRoom, rightRoom);
  }
  // Ties go to the left half.
  const bool rightIsNearer = DistanceFromMapCentre(rightRoom, map) < DistanceFromMapCentre(leftRoom, map);
  node.roomBounds = rightIsNearer ? rightRoom : leftRoom;
}

std::int32_t BSPVirtualMapGenerator::SharedCorridorWidth(std::int32_t shared) const {
  // A width below one lane would join nothing; the carving refuses it.
  return std::max(1, std::min(shared, maxCorridorWidth));
}

void BSPVirtualMapGenerator::CreateVerticalCorridor(VirtualMap& map, const BSPTreeNodeBounds& B,
                                                    const BSPTreeNodeBounds& T) {
  const std::int32_t lo = std::max(B.min_x, T.min_x);
  const std::int32_t hi = std::min(B.max_x, T.max_x);
  Random& random = map.random();

  std::int32_t x = 0;
  std::int32_t w = 1;
  const BSPTreeNodeBounds* near = nullptr;
  if (hi - lo <= 0) {
    // No shared column: go straight into the far room, then across from the near room's side.
    const bool topIsFar = T.max_x >= B.max_x;
    const BSPTreeNodeBounds& far = topIsFar ? T : B;
    near = topIsFar ? &B : &T;
    x = random.Next(far.min_x, far.max_x - 1);
  } else {
    x = random.Next(lo, hi - 1);
    w = SharedCorridorWidth(hi - lo);
    // Extra lanes lie to the East, so a wide corridor takes the highest shared columns.
    if (w > 1) x = hi - w;
  }

  for (std::int32_t r = B.max_y - 1; r <= T.min_y - 1; ++r) {
    map.CreateCorridor(GridLocation(x, r), DirectionType::North, w, true);
  }
  if (near != nullptr && near->max_x - 1 < x) {
    const std::int32_t r0 = near == &T ? T.min_y : B.max_y - 1;
    for (std::int32_t c = near->max_x - 1; c <= x - 1; ++c) {
      map.CreateCorridor(GridLocation(c, r0), DirectionType::East, 1, true);
    }
  }
}

void BSPVirtualMapGenerator::CreateHorizontalCorridor(VirtualMap& map, const BSPTreeNodeBounds& L,
                                                      const BSPTreeNodeBounds& R) {
  const std::int32_t lo = std::max(L.min_y, R.min_y);
  const std::int32_t hi = std::min(L.max_y, R.max_y);
  Random& random = map.random();

  std::int32_t y = 0;
  std::int32_t w = 1;
  const BSPTreeNodeBounds* near = nullptr;
  if (hi - lo <= 0) {
    // No shared row: go straight into the far room, then up from the near room's side.
    const bool rightIsFar = R.max_y >= L.max_y;
    const BSPTreeNodeBounds& far = rightIsFar ? R : L;
    near = rightIsFar ? &L : &R;
    y = random.Next(far.min_y, far.max_y - 1);
  } else {
    y = random.Next(lo, hi - 1);
    w = SharedCorridorWidth(hi - lo);
    // Extra lanes of an eastward corridor lie to the South, so the lanes cover lo to lo + w - 1.
    if (w > 1) y = lo + w - 1;
  }

  for (std::int32_t c = L.max_x - 1; c <= R.min_x - 1; ++c) {
    map.CreateCorridor(GridLocation(c, y), DirectionType::East, w, true);
  }
  if (near != nullptr && near->max_y - 1 < y) {
    const std::int32_t c0 = near == &R ? R.min_x : L.max_x - 1;
    for (std::int32_t r = near->max_y - 1; r <= y - 1; ++r) {
      map.CreateCorridor(GridLocation(c0, r), DirectionType::North, 1, true);
    }
  }
}

}  // namespace DungeonGenerator
