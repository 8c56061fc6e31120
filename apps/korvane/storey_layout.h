#pragma once

// The layout every storey picture shares: storeys side by side (storey 0 on the left), one grid
// cell apart, north up, each grid cell a square of pixels.

#include <memory>
#include <vector>

#include "engine/image.h"
#include "model/virtual_map.h"

namespace korvane_tool {

using StoreyCellColor = engine::Color32 (*)(const DungeonGenerator::VirtualMap& map,
                                            DungeonGenerator::CellLocation l);

// Each grid cell becomes a square of pixelsPerCell pixels in the colour colorOf gives it.
engine::Image PaintStoreyCells(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                               int pixelsPerCell, StoreyCellColor colorOf);

// The largest square size (1 to largest) that keeps the laid-out storeys within maxSide pixels.
int LargestSquareWithin(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                        int maxSide, int largest);

}  // namespace korvane_tool
