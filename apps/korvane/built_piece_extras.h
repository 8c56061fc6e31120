#pragma once

// The glTF "extras" of the built map's pieces: each piece node carries the cell type, storey,
// grid position ([x, y] on its storey's cell grid) and orientation of the piece it was built for.

#include <utility>
#include <vector>

#include "engine/gltf/glb_scene_writer.h"
#include "physical/physical_map.h"

namespace korvane_tool {

// Adds "cellType", "storey", "grid" and "orientation" of the interpreter's piece.
void AddPieceOriginExtras(const DungeonGenerator::BuiltPieceOrigin& origin, engine::GltfExtras& extras);

class BuiltPieceExtras {
 public:
  explicit BuiltPieceExtras(const DungeonGenerator::PhysicalMap& map);
  // Adds "cellType", "storey", "grid" and "orientation" for a piece object; nothing for others.
  void operator()(const engine::GameObject& object, engine::GltfExtras& extras) const;

 private:
  // By object, sorted; one allocation for the whole map.
  std::vector<std::pair<const engine::GameObject*, DungeonGenerator::BuiltPieceOrigin>> origins_;
};

}  // namespace korvane_tool
