#pragma once

// Text pictures of the storeys. AsciiText is every storey's Print() text: its size line ("7X5")
// and one text line per grid column, storey 0 first. AsciiPicture is the picture of --ascii:
// north up like the PNG (the top line is the northmost grid row), one character per grid cell
// classed as the PNG colours it, the entrance and exit marked, and a legend at the end.

#include <memory>
#include <string>
#include <vector>

#include "model/virtual_map.h"

namespace korvane_tool {

std::string AsciiText(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys);

std::string AsciiPicture(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys);
// One storey's part of AsciiPicture: its heading, its rows and an empty line, without the legend.
std::string AsciiStoreyPicture(const DungeonGenerator::VirtualMap& map);

}  // namespace korvane_tool
