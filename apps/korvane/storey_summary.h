#pragma once

// One line per storey for a quick look at a generation: size, floors, rooms, start, end, seed.
// For example "storey 0: 8 x 6 floor positions (17 x 13 cells), 48 floors, 2 rooms,
// start (1,1), end (15,11), seed 42".

#include <cstdint>
#include <string>

#include "model/virtual_map.h"

namespace korvane_tool {

// Floors: floor positions whose cell is a floor of any kind. Rooms: "no room list" when the
// generator never assigned one.
std::string StoreySummaryLine(const DungeonGenerator::VirtualMap& map, std::uint32_t seed);

}  // namespace korvane_tool
