#pragma once

// Turns the records of the renderers that place object templates (mesh blocks, 2D templates,
// sections, oriented sections) into scene objects: an unturned instance of the record's template
// at its position, named after the record, turned as the record says, then filed by the map under
// its root, type and zone.

#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "physical/physical_map.h"
#include "physical/placed_piece.h"

namespace DungeonGenerator {

class TemplatePieceSceneBuilder : public PlacedPieceSink {
 public:
  // carrier is the map's own field: its scene receives the objects.
  TemplatePieceSceneBuilder(PhysicalMap& map, const engine::Ref<engine::GameObject>& carrier)
      : map_(map), carrier_(carrier) {}
  void Add(const PlacedPiece& piece) override;

 private:
  PhysicalMap& map_;
  const engine::Ref<engine::GameObject>& carrier_;
};

}  // namespace DungeonGenerator
