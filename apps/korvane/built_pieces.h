#pragma once

// The piece objects of a built map in build order, each with its cell type and zone, and what a
// tile renderer's tile shows. The dump and the picture of a built map both read the map this way.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "model/cell_type.h"
#include "physical/physical_map.h"

namespace korvane_tool {

struct BuiltPiece {
  const engine::GameObject* object = nullptr;
  // Empty when the map keeps no list that holds the object.
  std::optional<DungeonGenerator::CellType> cellType;
  std::size_t zone = 0;
};

// Zone by zone in order; the storeys are built one after the other, so this is build order.
std::vector<BuiltPiece> BuiltPieces(DungeonGenerator::PhysicalMap& map);
// The same pieces in the same order, handed to visit one by one.
void ForEachBuiltPiece(DungeonGenerator::PhysicalMap& map,
                       const std::function<void(const BuiltPiece&)>& visit);

// The sprite the object's sprite renderer shows, or null.
std::shared_ptr<engine::Sprite> ShownSprite(const engine::GameObject& object);
// The main texture of the object's mesh renderer's material, or null.
std::shared_ptr<engine::Texture> ShownTexture(const engine::GameObject& object);

}  // namespace korvane_tool
