/*
 * Formats a grid position as text, so x 3 and y -1 give "(3,-1)".
 */
#include "model/cell_location.h"

namespace DungeonGenerator {

std::string CellLocation::ToString() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

}  // namespace DungeonGenerator
