/*
 * Answers where a position lies relative to one rectangular room and records its doors and joined
 * rooms. Floor positions sit two grid units apart, so the tests and the border list derive from
 * leftCorner and twice the size. Joined rooms are kept as sequentialId values and looked up
 * through the map, so ids must be set before rooms are joined.
 */
#include "model/virtual_room.h"

#include <string>

#include "base/log.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

VirtualRoom::VirtualRoom(std::int32_t w, std::int32_t h, CellLocation l)
    : Width(w), Height(h), leftCorner(l) {}

// With leftCorner (1, 1), Width 3 and Height 2, the floor spans (1, 1) to (5, 3) and the ring (0,
// 0) to (6, 4).
CellLocation VirtualRoom::RingUpperCorner() const {
  const CellLocation c0 = RingLowerCorner();
  return CellLocation(c0.x + 2 * Width, c0.y + 2 * Height);
}

bool VirtualRoom::IsInRoom(CellLocation l) const {
  return l.x >= leftCorner.x && l.x <= leftCorner.x + 2 * Width - 2 && l.y >= leftCorner.y &&
         l.y <= leftCorner.y + 2 * Height - 2;
}

bool VirtualRoom::IsInBorder(CellLocation l) const {
  const CellLocation c0 = RingLowerCorner();
  const CellLocation c1 = RingUpperCorner();
  const bool withinX = c0.x <= l.x && l.x <= c1.x;
  const bool withinY = c0.y <= l.y && l.y <= c1.y;
  return (l.y == c0.y && withinX) || (l.x == c0.x && withinY) || (l.y == c1.y && withinX) ||
         (l.x == c1.x && withinY);
}

void VirtualRoom::AddDoorToAnotherRoom(CellLocation passage) {
  ++doorsNumber;
  doors.push_back(passage);
  roomDoors.push_back(passage);
}

// Records one direction only; the other room's list is not changed.
void VirtualRoom::ConnectRoom(const VirtualRoom& otherRoom) {
  connectedRoomsIds.push_back(otherRoom.sequentialId);
}

// An id without a room in the map makes GetRoom throw.
bool VirtualRoom::IsAlreadyConnectedToARoomAt(CellLocation l, const VirtualMap& map) const {
  for (std::int32_t id : connectedRoomsIds) {
    base::Log::Info("CHECK: " + std::to_string(id));
    if (map.GetRoom(id).containsLocation(l)) return true;
  }
  return false;
}

std::vector<CellLocation> VirtualRoom::getBorders() const {
  const CellLocation c0 = RingLowerCorner();
  const CellLocation c1 = RingUpperCorner();
  std::vector<CellLocation> borders;
  // The guard keeps a negative size from turning into a huge unsigned reservation.
  if (Width > 0 && Height > 0) borders.reserve(static_cast<std::size_t>(2 * Width + 2 * Height));
  // Steps of 2 starting one past the corner skip the columns. A 3 by 2 room yields 3 + 2 + 3 + 2 =
  // 10 passages.
  for (std::int32_t x = c0.x + 1; x <= c0.x + 2 * Width - 1; x += 2) borders.emplace_back(x, c0.y);
  for (std::int32_t y = c0.y + 1; y <= c0.y + 2 * Height - 1; y += 2) borders.emplace_back(c0.x, y);
  for (std::int32_t x = c1.x - 1; x >= c1.x - 2 * Width + 1; x -= 2) borders.emplace_back(x, c1.y);
  for (std::int32_t y = c1.y - 1; y >= c1.y - 2 * Height + 1; y -= 2) borders.emplace_back(c1.x, y);
  return borders;
}

VirtualRoom::Dimensions VirtualRoom::GetDimensions() const {
  return Dimensions{leftCorner.x, Width, leftCorner.y, Height, 0};
}

}  // namespace DungeonGenerator
