/*
 * Turns the enumerators in a piece's record into the text of its object name.
 */
#include "physical/placed_piece.h"

namespace DungeonGenerator {

std::string PlacedPieceOrientationName(DirectionType orientation) {
  const auto value = static_cast<std::int32_t>(orientation);
  // Values from 0 up to None go to the name lookup; -1 comes out as "-1".
  if (value < 0 || value > static_cast<std::int32_t>(DirectionType::None)) return std::to_string(value);
  return std::string(DirectionTypeName(orientation));
}

std::string PlacedPieceName(const PlacedPiece& piece) {
  std::string name(CellTypeName(piece.cellType));
  if (piece.nameHasOrientation) {
    name += '_';
    name += PlacedPieceOrientationName(piece.nameOrientation);
  }
  return name;
}

}  // namespace DungeonGenerator
