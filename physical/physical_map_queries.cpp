// The queries of a physical map: its built pieces by cell type, selection category and storey,
// the piece under a point, and the extents of its storeys and rooms.

#include <set>
#include <string>

#include "engine/physics.h"
#include "model/errors.h"
#include "model/selection_manager.h"
#include "physical/physical_map.h"

namespace DungeonGenerator {

namespace {

// Copies a filed list, leaving out pieces that have been destroyed since.
void AppendLive(std::vector<engine::Ref<engine::GameObject>>& into, const SceneObjectList& from) {
  for (const auto& obj : from)
    if (obj) into.push_back(obj);
}

}  // namespace

std::vector<engine::Ref<engine::GameObject>> PhysicalMap::GetAllObjects() {
  std::vector<engine::Ref<engine::GameObject>> all;
  if (!objectLists) return all;
  // A key filed twice names one list; it is listed once.
  std::set<CellType> seen;
  for (const CellType key : objectLists->keys) {
    if (seen.insert(key).second) AppendLive(all, objectLists->Get(key));
  }
  return all;
}

std::vector<engine::Ref<engine::GameObject>> PhysicalMap::GetObjectsOfType(SelectionObjectType type) {
  std::vector<engine::Ref<engine::GameObject>> found;
  const std::vector<CellType>& cellTypes = SelectionManager::GetCellTypes(type);
  if (!objectLists) return found;
  for (const CellType cellType : cellTypes) AppendLive(found, objectLists->Get(cellType));
  return found;
}

SceneObjectList& PhysicalMap::GetObjectsOfType(CellType cellType) {
  if (!objectLists)
    throw InvalidOperationError("The physical map has been cleaned up; it holds no object lists.");
  return objectLists->Get(cellType);
}

std::vector<engine::Vector3> PhysicalMap::GetPositionsOfType(SelectionObjectType type) {
  std::vector<engine::Vector3> positions;
  for (const auto& obj : GetObjectsOfType(type)) positions.push_back(obj->transform().position());
  return positions;
}

SceneObjectList& PhysicalMap::GetObjectsOfZone(std::int32_t zone_number) {
  if (zone_number < 0 || static_cast<std::size_t>(zone_number) >= zones.size() || !zones[zone_number]) {
    throw OutOfRangeError("Zone " + std::to_string(zone_number) + " does not exist; the map has " +
                          std::to_string(zones.size()) + " zones.");
  }
  return zones[static_cast<std::size_t>(zone_number)]->GetObjects();
}

engine::GameObject* PhysicalMap::GetObjectAtPosition(engine::Vector3 pos) {
  // Straight down through the point, from 50 units above to 50 below: the highest shape wins.
  engine::RaycastHit hit;
  const engine::Vector3 up = engine::Vector3::Up();
  if (engine::Physics::Raycast(pos + up * 50.0f, up * -1.0f, 100.0f, hit)) return hit.gameObject;
  return nullptr;
}

std::vector<VirtualRoom::Dimensions> PhysicalMap::GetAllRoomDimensions() const {
  std::vector<VirtualRoom::Dimensions> all;
  for (const auto& map : virtualMaps) {
    if (!map) continue;
    const auto rooms = map->GetRoomDimensions();
    all.insert(all.end(), rooms.begin(), rooms.end());
  }
  return all;
}

std::vector<VirtualMap::Dimensions> PhysicalMap::GetMapDimensions() const {
  std::vector<VirtualMap::Dimensions> all;
  for (const auto& map : virtualMaps)
    if (map) all.push_back(map->GetMapDimensions());
  return all;
}

}  // namespace DungeonGenerator
