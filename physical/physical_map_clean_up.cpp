#include <memory>

#include "engine/mesh_components.h"
#include "physical/physical_map.h"

namespace DungeonGenerator {

void PhysicalMap::CleanUp() {
  objectLists.reset();
  for (auto& zone : zones) zone.reset();
  if (!hadCombined || !staticMapGo) return;
  // After batching every merged filter holds the batch and keeps its own mesh aside; a filter
  // that was never merged still holds its template's mesh, which must survive this map.
  engine::MeshFilter* holder = staticMapGo->GetComponentInChildren<engine::MeshFilter>();
  if (holder == nullptr || !holder->sharedMesh || !holder->unbatchedMesh) return;
  holder->sharedMesh->Clear();
  holder->sharedMesh.reset();
}

}  // namespace DungeonGenerator
