#pragma once

// The text of every storey's Print(): its size line ("7X5") and one text line per grid column,
// storey 0 first.

#include <memory>
#include <string>
#include <vector>

#include "model/virtual_map.h"

namespace korvane_tool {

std::string AsciiText(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys);

}  // namespace korvane_tool
