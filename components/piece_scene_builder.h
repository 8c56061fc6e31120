#pragma once

// The scene side of placement: every renderer's map hands its records to the scene builder of
// its kind, which turns each into the piece's scene object (unless a sink takes the records
// instead). GenerateScenePhysicalMapOf makes, prepares and generates a map that builds its scene.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "components/sprite_tile_scene_builder.h"
#include "components/template_piece_scene_builder.h"
#include "components/textured_tile_scene_builder.h"
#include "physical/physical_map_of.h"

namespace DungeonGenerator {

inline std::unique_ptr<PlacedPieceSink> MakePieceSceneBuilder(Sprites2DPhysicalMap& map) {
  return std::make_unique<SpriteTileSceneBuilder>(map);
}
inline std::unique_ptr<PlacedPieceSink> MakePieceSceneBuilder(Sprites3DPhysicalMap& map) {
  return std::make_unique<TexturedTileSceneBuilder>(map);
}
// Every other renderer places object templates.
template <class T>
std::unique_ptr<PlacedPieceSink> MakePieceSceneBuilder(PhysicalMapOf<T>& map) {
  return std::make_unique<TemplatePieceSceneBuilder>(map, map.carrier);
}

// GeneratePhysicalMapOf with the map's scene builder installed.
template <class M, class T>
std::shared_ptr<PhysicalMap> GenerateScenePhysicalMapOf(T* settings, engine::GameObject& carrier,
                                                        const std::vector<std::shared_ptr<VirtualMap>>& maps,
                                                        GenerationDriver* generator,
                                                        std::shared_ptr<MapInterpreter> interpreter) {
  return GeneratePhysicalMapOf<M>(
      settings, carrier, maps, generator, std::move(interpreter),
      std::function<void(M&)>([](M& map) { map.sceneBuilder = MakePieceSceneBuilder(map); }));
}

}  // namespace DungeonGenerator
