// The public piece types over the model's: the same values and the model's one table of names.

#include "korvane/pieces.h"

#include "model/cell_type.h"
#include "model/direction_type.h"
#include "model/virtual_cell.h"

namespace korvane {

namespace {

using DungeonGenerator::CellType;
using DungeonGenerator::DirectionType;

static_assert(kPieceTypeCount == DungeonGenerator::kCellTypeCount);
static_assert(static_cast<std::int32_t>(PieceType::DoorHorizontalBottom) ==
              static_cast<std::int32_t>(CellType::DoorHorizontalBottom));
static_assert(static_cast<std::int32_t>(Orientation::None) == static_cast<std::int32_t>(DirectionType::None));

bool Known(PieceType type) {
  const auto i = static_cast<std::int32_t>(type);
  return i >= 0 && i < kPieceTypeCount;
}

CellType Cell(PieceType type) { return static_cast<CellType>(type); }

}  // namespace

std::string_view Name(PieceType type) {
  return Known(type) ? DungeonGenerator::CellTypeName(Cell(type)) : "";
}

std::string_view Name(Orientation orientation) {
  const auto i = static_cast<std::int32_t>(orientation);
  if (i < 0 || i >= kOrientationCount) return "";
  return DungeonGenerator::DirectionTypeName(static_cast<DirectionType>(i));
}

std::optional<PieceType> ParsePieceType(std::string_view name) {
  const std::optional<CellType> type = DungeonGenerator::ParseCellType(name);
  if (!type) return std::nullopt;
  return static_cast<PieceType>(*type);
}

std::optional<Orientation> ParseOrientation(std::string_view name) {
  const std::optional<DirectionType> dir = DungeonGenerator::ParseDirectionType(name);
  if (!dir) return std::nullopt;
  return static_cast<Orientation>(*dir);
}

bool IsFloor(PieceType type) { return Known(type) && DungeonGenerator::VirtualCell::IsFloor(Cell(type)); }

bool IsWall(PieceType type) { return Known(type) && DungeonGenerator::VirtualCell::IsWall(Cell(type)); }

bool IsDoor(PieceType type) { return Known(type) && DungeonGenerator::VirtualCell::IsDoor(Cell(type)); }

bool IsWalkable(PieceType type) { return IsFloor(type) || IsDoor(type); }

}  // namespace korvane
