#pragma once

// A built dungeon as the tool's writers read it: the physical map (its roots "Map", "StaticMap"
// and "DynamicMap", the markers placed under them, the renderer's settings) and the pieces its
// renderer placed, in build order. The tool builds no piece objects: the pieces exist only as
// these records.

#include <vector>

#include "apps/korvane/build_outcome.h"
#include "physical/physical_map.h"
#include "physical/placed_piece.h"

namespace korvane_tool {

struct BuiltMap {
  DungeonGenerator::PhysicalMap& map;
  const std::vector<DungeonGenerator::PlacedPiece>& pieces;
  // How many pieces the build had to place and placed.
  BuildOutcome outcome;
};

}  // namespace korvane_tool
