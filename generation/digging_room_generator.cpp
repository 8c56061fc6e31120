#include "generation/digging_room_generator.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/log.h"
#include "generation/room_cell_access.h"
#include "generation/room_placement_search.h"
#include "model/random.h"

namespace DungeonGenerator {

namespace {

// maxRoomWidth x maxRoomHeight x maxRooms <= capacity, without overflowing for any settings.
bool RoomsFit(std::int32_t width, std::int32_t height, std::int32_t rooms, std::int64_t capacity) {
  // Two 32-bit factors fit in 64 bits once widened, so only the multiplication by rooms needs the
  // overflow check.
  const std::int64_t area = static_cast<std::int64_t>(width) * height;
  std::int64_t total = 0;
  if (__builtin_mul_overflow(area, static_cast<std::int64_t>(rooms), &total)) {
    // The true product lies beyond 64 bits: its sign decides.
    return (area < 0) != (rooms < 0);
  }
  return total <= capacity;
}

// A possible door: start lies on the room's outline, target is the floor position beyond the wall,
// and direction leads from start to target.
struct DoorCandidate {
  CellLocation target;
  CellLocation start;
  DirectionType direction;
};

}  // namespace

// Stores the values unchecked. CheckDimensions later lowers the stored maxima in place, so a
// second CreateRooms starts from the lowered sizes unless this is called again.
void DiggingRoomGenerator::SetParameters(std::int32_t minRooms_, std::int32_t maxRooms_,
                                         std::int32_t minRoomWidth_, std::int32_t maxRoomWidth_,
                                         std::int32_t minRoomHeight_, std::int32_t maxRoomHeight_,
                                         bool forceRoomTransversal_, std::int32_t doorsDensityModifier_) {
  minRooms = minRooms_;
  maxRooms = maxRooms_;
  minRoomWidth = minRoomWidth_;
  maxRoomWidth = maxRoomWidth_;
  minRoomHeight = minRoomHeight_;
  maxRoomHeight = maxRoomHeight_;
  forceRoomTransversal = forceRoomTransversal_;
  doorsDensityModifier = doorsDensityModifier_;
}

void DiggingRoomGenerator::CreateRooms(VirtualMap& map) {
  RoomGenerator roomGenerator;
  // The list below holds only this generator's rooms.
  roomGenerator.IndexRoomOwners();
  const std::int32_t count = map.random().Next(minRooms, maxRooms);
  CheckDimensions(map);
  map.rooms.emplace();
  if (count <= 0) return;

  // Kept up to date from room to room, and dropped however this ends.
  struct Session {
    DiggingRoomGenerator& owner;
    ~Session() {
      owner.roomsMap_ = nullptr;
      owner.placementIndex_.reset();
      owner.componentsTracked_ = false;
    }
  } session{*this};
  roomsMap_ = &map;
  if (RoomPlacementIndex::Covers(map))
    placementIndex_ = std::make_unique<RoomPlacementIndex>(map, forceRoomTransversal);
  componentsTracked_ = components_.Track(map);

  for (std::int32_t attempt = 0; attempt < count; ++attempt) {
    std::shared_ptr<VirtualRoom> room = CreateRoom(map, roomGenerator);
    if (!room) continue;
    room->sequentialId = static_cast<std::int32_t>(map.rooms->size());
    map.rooms->push_back(std::move(room));
  }
}

namespace {

// The grid box within two cells of r's rectangle: every cell that carving r or opening its
// doors can change, and every floor position whose placement score reads one of them.
struct Box {
  std::int32_t x0, y0, x1, y1;
};

Box AroundRoom(const VirtualRoom& r) {
  const std::int64_t x1 = r.leftCorner.x + 2 * (static_cast<std::int64_t>(r.Width) - 1) + 2;
  const std::int64_t y1 = r.leftCorner.y + 2 * (static_cast<std::int64_t>(r.Height) - 1) + 2;
  const auto clip = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min() / 2,
                                                              std::numeric_limits<std::int32_t>::max() / 2));
  };
  return Box{clip(static_cast<std::int64_t>(r.leftCorner.x) - 2),
             clip(static_cast<std::int64_t>(r.leftCorner.y) - 2), clip(x1), clip(y1)};
}

}  // namespace

void DiggingRoomGenerator::RecutAround(const VirtualRoom& r) {
  if (!componentsTracked_) return;
  const Box box = AroundRoom(r);
  components_.Recut(box.x0, box.y0, box.x1, box.y1);
}

void DiggingRoomGenerator::RescoreAround(const VirtualRoom& r) {
  if (!placementIndex_) return;
  const Box box = AroundRoom(r);
  placementIndex_->Refresh(box.x0, box.y0, box.x1, box.y1);
}

// With 100 floor positions, 5 rooms, maxima of 6x6 and minima of 2x2, the need falls from 180 to
// 150 (height 5), 125 (width 5) and 100 (height 4), which fits. Only total area is compared, so
// passing here does not promise every room a place.
void DiggingRoomGenerator::CheckDimensions(VirtualMap& map) {
  const std::int64_t capacity = static_cast<std::int64_t>(map.ActualWidth()) * map.ActualHeight();
  // With neither maximum above its minimum the sizes stay as set, even if they do not fit.
  if (maxRoomHeight <= minRoomHeight && maxRoomWidth <= minRoomWidth) return;
  std::int32_t turn = 0;
  bool heightFirst = maxRoomHeight > minRoomHeight;
  while (true) {
    if (RoomsFit(maxRoomWidth, maxRoomHeight, maxRooms, capacity)) return;
    if (heightFirst && turn % 2 == 0) {
      --maxRoomHeight;
      base::Log::Warning("Map is too small. Decreasing max room height to " + std::to_string(maxRoomHeight));
    } else {
      // The width step does not look at the minimum; it stops at the smallest integer instead
      // of wrapping around.
      if (maxRoomWidth == std::numeric_limits<std::int32_t>::min()) return;
      --maxRoomWidth;
      base::Log::Warning("Map is too small. Decreasing max room width to " + std::to_string(maxRoomWidth));
    }
    if (maxRoomHeight == 2 && minRoomHeight == 2) return;
    ++turn;
    heightFirst = maxRoomHeight > minRoomHeight;
    if (!heightFirst && !(maxRoomWidth > minRoomWidth)) return;
  }
}

std::shared_ptr<VirtualRoom> DiggingRoomGenerator::CreateRoom(VirtualMap& map, RoomGenerator& roomGenerator) {
  const std::int32_t width = map.random().Next(minRoomWidth, maxRoomWidth);
  const std::int32_t height = map.random().Next(minRoomHeight, maxRoomHeight);
  auto r = std::make_shared<VirtualRoom>(width, height, CellLocation(0, 0));
  PickBestRoomLocation(map, *r);
  std::shared_ptr<VirtualRoom> room = roomGenerator.CreateRoom(map, width, height, r);
  if (room) {
    // The room joins the map's list under this id as soon as it is returned; giving it the id
    // now lets a door into an earlier room record the right room on both sides.
    room->sequentialId = map.rooms.has_value() ? static_cast<std::int32_t>(map.rooms->size()) : 0;
    const bool tracked = roomsMap_ == &map;
    if (tracked) RecutAround(*room);
    CreateDoors(map, *room, roomGenerator);
    if (tracked) RescoreAround(*room);
  }
  return room;
}

std::vector<CellLocation> DiggingRoomGenerator::BestRoomLocations(const VirtualMap& map,
                                                                  const VirtualRoom& r) const {
  return placementSearch_.BestCorners(map, r.Width, r.Height, forceRoomTransversal);
}

void DiggingRoomGenerator::PickBestRoomLocation(VirtualMap& map, VirtualRoom& r) {
  if (placementIndex_ && roomsMap_ == &map) {
    const std::int64_t count = placementIndex_->CountBest(r.Width, r.Height);
    if (count == 0) {
      r.leftCorner = CellLocation::INVALID;
      return;
    }
    const std::int32_t last = static_cast<std::int32_t>(count - 1);
    r.leftCorner = placementIndex_->BestAt(map.random().Next(0, last));
    return;
  }
  const std::vector<CellLocation> candidates = BestRoomLocations(map, r);
  if (candidates.empty()) {
    r.leftCorner = CellLocation::INVALID;
    return;
  }
  const std::int32_t last = static_cast<std::int32_t>(candidates.size()) - 1;
  r.leftCorner = candidates[static_cast<std::size_t>(map.random().Next(0, last))];
}

void DiggingRoomGenerator::PickRandomRoomLocation(VirtualMap& map, VirtualRoom& r) {
  // A copy, so drawn positions can be struck out while the map's own list stays whole.
  std::vector<CellLocation> remaining = map.floorCells.Items();
  // Without floor positions there is nothing to draw from.
  if (remaining.empty()) {
    r.leftCorner = CellLocation::INVALID;
    return;
  }
  do {
    const std::int32_t last = static_cast<std::int32_t>(remaining.size()) - 1;
    const auto index = static_cast<std::size_t>(map.random().Next(0, last));
    r.leftCorner = remaining[index];
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
  } while (!remaining.empty() && !IsRoomLocationValid(map, r));
  // The last position drawn may not fit either; a room there would reach past the map.
  if (!IsRoomLocationValid(map, r)) r.leftCorner = CellLocation::INVALID;
}

bool DiggingRoomGenerator::IsRoomLocationValid(const VirtualMap& map, const VirtualRoom& r) const {
  for (std::int64_t i = 0; i < r.Width; ++i) {
    for (std::int64_t j = 0; j < r.Height; ++j) {
      // Floor positions lie two apart, with a wall or passage position between them: corner (3, 5)
      // with width 2 and height 3 needs x at 3 and 5 and y at 5, 7 and 9.
      const std::int64_t x = r.leftCorner.x + 2 * i;
      const std::int64_t y = r.leftCorner.y + 2 * j;
      // Positions beyond 32 bits cannot be listed.
      if (x > std::numeric_limits<std::int32_t>::max() || y > std::numeric_limits<std::int32_t>::max())
        return false;
      if (!map.floorCells.Contains(
              CellLocation(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)))) {
        return false;
      }
    }
  }
  return true;
}

void DiggingRoomGenerator::CreateDoors(VirtualMap& map, VirtualRoom& r, RoomGenerator& roomGenerator) {
  const CellLocation corner = r.leftCorner;
  std::vector<DoorCandidate> candidates;
  for (std::int32_t i = 0; i < r.Width; ++i) {
    for (std::int32_t j = 0; j < r.Height; ++j) {
      if (i != 0 && j != 0 && i != r.Width - 1 && j != r.Height - 1) continue;
      const CellLocation s(corner.x + 2 * i, corner.y + 2 * j);
      for (DirectionType d : kDirections) {
        const CellLocation passage = VirtualMap::GetNeighbourCellLocation(s, d);
        const CellLocation target = map.GetTargetLocation(s, d);
        if (!target.isValid()) continue;
        // Walled-off positions get no door.
        if (RoomCellAt(map, passage).IsWall() && !map.IsSurroundedByWalls(target)) {
          candidates.push_back(DoorCandidate{target, s, d});
        }
      }
    }
  }

  // Targets of the parts of the maze that no door reaches yet.
  std::vector<CellLocation> remaining;
  remaining.reserve(candidates.size());
  for (const DoorCandidate& k : candidates) remaining.push_back(k.target);

  const bool tracked = componentsTracked_ && roomsMap_ == &map;
  if (!candidates.empty() && !tracked) reachability_.Compute(map);
  for (const DoorCandidate& k : candidates) {
    auto found = std::find(remaining.begin(), remaining.end(), k.target);
    bool open = found != remaining.end();
    if (!open) open = map.random().Next(0, 100) < doorsDensityModifier;
    if (!open) continue;

    CreateDoor(map, r, roomGenerator, k.start, k.target, k.direction);
    if (tracked)
      components_.Join(k.start, k.target);
    else
      reachability_.Join(k.start, k.target);
    if (found != remaining.end()) remaining.erase(found);
    for (std::size_t e = remaining.size(); e-- > 0;) {
      if (tracked ? components_.Reaches(k.target, remaining[e])
                  : reachability_.Reaches(k.target, remaining[e])) {
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(e));
      }
    }
  }
}

void DiggingRoomGenerator::CreateDoor(VirtualMap& map, VirtualRoom& r, RoomGenerator& roomGenerator,
                                      CellLocation start_floor_loc, CellLocation end_floor_loc,
                                      DirectionType direction) {
  const CellLocation passage = VirtualMap::GetNeighbourCellLocation(start_floor_loc, direction);
  // Only rooms carved earlier can be met here, so a door between two rooms is opened while the
  // later one is being made.
  if (map.IsRoomFloor(end_floor_loc)) {
    roomGenerator.OpenRoomDoor(map, r, start_floor_loc, end_floor_loc, passage, direction);
  } else {
    roomGenerator.OpenCorridorDoor(map, r, start_floor_loc, end_floor_loc, passage, direction);
  }
}

}  // namespace DungeonGenerator
