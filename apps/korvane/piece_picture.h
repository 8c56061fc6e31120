#pragma once

// A top-down picture of interpreted storeys: one colour per piece kind, so that shaped floors,
// wall junctions, perimeter pieces, ladders and stairs can be told apart. The storeys are laid
// out like the virtual picture (apps/korvane/storey_picture.h): side by side, north up.

#include <memory>
#include <vector>

#include "engine/image.h"
#include "model/cell_type.h"
#include "model/virtual_map.h"

namespace korvane_tool {

// The colour of one piece kind; every kind has its own. Kinds of one family share a hue
// (floors light, walls blue, room pieces warm, columns dark, doors orange) so the picture reads.
engine::Color32 PieceColor(DungeonGenerator::CellType type);

// The piece a grid cell shows: a ladder or stairway over anything else, else its first built
// instance (a ceiling when the floor under it was left out), else the background.
engine::Color32 PieceCellColor(const DungeonGenerator::VirtualMap& map, DungeonGenerator::CellLocation l);

engine::Image RenderPieceStoreys(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                                 int pixelsPerCell);

}  // namespace korvane_tool
