#pragma once

// A top-down picture of every storey, side by side (storey 0 on the left), north up: floors,
// room floors, walls, room walls, doors and rock in their own colours, the entrance green and
// the exit red, both ringed and named.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image.h"
#include "model/virtual_map.h"

namespace korvane_tool {

namespace storey_colors {
inline constexpr engine::Color32 kBackground{16, 16, 16, 255};
inline constexpr engine::Color32 kRock{48, 44, 40, 255};
inline constexpr engine::Color32 kCorridorFloor{200, 200, 200, 255};
inline constexpr engine::Color32 kRoomFloor{230, 205, 150, 255};
inline constexpr engine::Color32 kCorridorWall{70, 80, 110, 255};
inline constexpr engine::Color32 kRoomWall{130, 80, 40, 255};
inline constexpr engine::Color32 kDoor{240, 150, 20, 255};
inline constexpr engine::Color32 kEntrance{40, 200, 70, 255};
inline constexpr engine::Color32 kExit{220, 40, 40, 255};
}  // namespace storey_colors

// The colour of one grid cell of map as the picture shows it: that of its class
// (library/writers/storey_cell_class.h).
engine::Color32 CellColor(const DungeonGenerator::VirtualMap& map, DungeonGenerator::CellLocation l);

// Each grid cell becomes a square of pixelsPerCell pixels in its colour; storeys are one cell
// apart, in the frame of storey_layout.h.
engine::Image RenderStoreys(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                            int pixelsPerCell);
// The pictures' default scale (picture_scale.h: a storey about 1,000 pixels wide).
int PixelsPerCellFor(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys);

}  // namespace korvane_tool
