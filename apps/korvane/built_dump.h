#pragma once

// The part of the "built" dump that describes the built map: every piece in build order with
// its cell type, zone, root, static flag, chosen template, local position and Euler angles; the
// rotation of "Map"; and the local positions of the markers "Player", "Entrance" and "Exit".

#include <string>
#include "library/writers/compact_json_writer.h"

#include "apps/korvane/built_map.h"

namespace korvane_tool {

// Writes the keys "objects", "mapRotation" and "markers" into the writer's open object, piece by
// piece. Each piece's asset is named by the id its record carries (PieceAssetName): templates by
// their resource path, the tiles of the 2D sprite renderer by their sprite's name and those of the
// textured-quad renderer by their texture's resource path, null when the piece shows none.
void WriteBuiltObjects(CompactJsonWriter& writer, const BuiltMap& built);

// The marker of that name ("Player", "Entrance", "Exit") directly under one of the two roots, or
// null.
const engine::GameObject* FindBuiltMarker(DungeonGenerator::PhysicalMap& map, const std::string& name);

}  // namespace korvane_tool
