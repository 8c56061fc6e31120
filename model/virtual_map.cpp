#include "model/virtual_map.h"

#include "model/errors.h"

namespace DungeonGenerator {

// Three floor positions across give width 7, with floors at x = 1, 3 and 5. The grid and lists
// take the doubled members, not the parameters.
VirtualMap::VirtualMap(std::int32_t width_, std::int32_t height_, std::int32_t storey_number_,
                       GenerationContext& context)
    : width(2 * width_ + 1),
      height(2 * height_ + 1),
      cells(width, height),
      storey_number(storey_number_),
      directions(std::begin(kDirections), std::end(kDirections)),
      visitedCells(width, height),
      visitedAndBlockedCells(width, height),
      floorCells(width, height),
      borderCells(width, height),
      noneCells(width, height),
      roomCells(width, height),
      context_(&context) {}

VirtualMap::VirtualMap(const VirtualMap& other, GenerationContext& context)
    : width(other.width),
      height(other.height),
      cells(other.cells),
      storey_number(other.storey_number),
      directions(other.directions),
      visitedCells(other.visitedCells),
      visitedAndBlockedCells(other.visitedAndBlockedCells),
      floorCells(other.floorCells),
      borderCells(other.borderCells),
      noneCells(other.noneCells),
      roomCells(other.roomCells),
      start(other.start),
      end(other.end),
      root(other.root),
      nDirections_(other.nDirections_),
      context_(&context) {
  if (other.rooms) {
    rooms.emplace();
    rooms->reserve(other.rooms->size());
    for (const auto& room : *other.rooms)
      rooms->push_back(room ? std::make_shared<VirtualRoom>(*room) : nullptr);
  }
}

std::shared_ptr<VirtualMap> VirtualMap::CopyInto(GenerationContext& context) const {
  return std::shared_ptr<VirtualMap>(new VirtualMap(*this, context));
}

void VirtualMap::SetupDirections(const std::vector<DirectionType>& dirs) {
  directions = dirs;
  nDirections_ = static_cast<std::int32_t>(dirs.size());
}

void VirtualMap::SetCell(std::int32_t x, std::int32_t y, std::unique_ptr<VirtualCell> cell) {
  cells.Set(x, y, cell);
}

void VirtualMap::FailOutsideGrid(CellLocation l) const {
  // Get throws for a position outside the grid; the throw after it keeps the [[noreturn]] promise
  // on every path.
  cells.Get(l.x, l.y);  // throws the grid's own error (with its log line for a row overrun)
  throw OutOfRangeError("Index was outside the bounds of the array.");
}

void VirtualMap::FailEmptySlot(CellLocation l) {
  throw InvalidOperationError("The map holds no cell at " + l.ToString() + ": reset it first.");
}

void VirtualMap::FailDirectionNone() { throw InvalidOperationError("Cannot move in direction None."); }

VirtualCell VirtualMap::CellAt(CellLocation l) const {
  return VirtualCell(cells.pieces(), cells.links(), IndexAt(l), l);
}

// One grid step is half a unit, so (3, 5) maps to (1.5, 2.5).
MetricLocation VirtualMap::GetActualLocation(CellLocation l, std::int32_t storey) const {
  return MetricLocation{static_cast<float>(l.x) * 0.5f, static_cast<float>(l.y) * 0.5f, storey};
}

void VirtualMap::Reset(CellType floorType, CellType passageType) {
  const std::size_t w = static_cast<std::size_t>(width < 0 ? 0 : width);
  const std::size_t h = static_cast<std::size_t>(height < 0 ? 0 : height);
  const std::size_t floors = (w / 2) * (h / 2);
  const std::size_t columns = ((w + 1) / 2) * ((h + 1) / 2);
  floorCells.Reserve(floorCells.size() + floors);
  noneCells.Reserve(noneCells.size() + columns);
  borderCells.Reserve(borderCells.size() + w * h - floors - columns);
  CellPieces& pieces = cells.pieces();
  // The loop below writes every slot's type.
  pieces.FillAllButTypes();
  cells.links().ClearAll();
  const auto floorByte = static_cast<std::uint8_t>(floorType);
  const auto passageByte = static_cast<std::uint8_t>(passageType);
  const auto noneByte = static_cast<std::uint8_t>(CellType::None);
  // Each column alternates in y: odd columns passage, floor, passage, ...; even columns none,
  // passage, none, ... Every list receives its positions in index order, as a walk over the
  // grid's indices would give them.
  const auto rows = static_cast<std::uint32_t>(h);
  const std::uint32_t evenCount = (rows + 1) / 2;
  const std::uint32_t oddCount = rows / 2;
  std::uint32_t index = 0;
  for (std::int32_t x = 0; x < width; ++x, index += rows) {
    const bool xOdd = x % 2 == 1;
    const std::uint8_t evenByte = xOdd ? passageByte : noneByte;
    const std::uint8_t oddByte = xOdd ? floorByte : passageByte;
    for (std::uint32_t y = 0; y < rows; ++y)
      pieces.SetMainTypeByte(index + y, y % 2 == 1 ? oddByte : evenByte);
    (xOdd ? borderCells : noneCells).AddGridIndices(index, evenCount, 2);
    (xOdd ? floorCells : borderCells).AddGridIndices(index + 1, oddCount, 2);
  }
  pieces.MarkEverySlotFilled();
}

void VirtualMap::ResetToRocks() { Reset(CellType::Rock, CellType::EmptyPassage); }

void VirtualMap::ResetToWalls() { Reset(CellType::CorridorFloor, CellType::CorridorWall); }

DirectionType VirtualMap::GetDirectionClockwise(DirectionType dir, std::int32_t delta) const {
  const std::int32_t n = nDirections_;
  if (n <= 0) throw InvalidOperationError("There are no directions to turn through.");
  // The sum is 64-bit so that a large delta cannot overflow. With n = 4, value 0 and delta -6, k
  // goes from -6 to -2, stays -2 after the remainder, and becomes 2.
  std::int64_t k = static_cast<std::int64_t>(dir) + delta;
  if (delta < 0) k += n;
  k %= n;
  if (k < 0) k += n;
  // SetnDirections can raise the count above the list's length, so the index is checked against
  // the list itself.
  if (k >= static_cast<std::int64_t>(directions.size())) {
    throw OutOfRangeError("Index was outside the bounds of the array.");
  }
  return directions[static_cast<std::size_t>(k)];
}

DirectionType VirtualMap::GetDirectionOpposite(DirectionType dir) const {
  // Half a turn: 2 steps of 4. An odd count rounds down.
  return GetDirectionClockwise(dir, nDirections_ / 2);
}

// x is compared before y and distance is ignored, so (1, 1) to (3, 3) gives East; equal positions
// give None.
DirectionType VirtualMap::GetDirectionBetweenNeighbours(CellLocation a, CellLocation b) {
  if (a.x < b.x) return DirectionType::East;
  if (b.x < a.x) return DirectionType::West;
  if (b.y < a.y) return DirectionType::South;
  if (a.y < b.y) return DirectionType::North;
  return DirectionType::None;
}

std::vector<CellLocation> VirtualMap::GetAllNeighbours(CellLocation l) {
  std::vector<CellLocation> result;
  result.reserve(4);
  for (DirectionType d : kDirections) result.push_back(GetNeighbourCellLocation(l, d));
  return result;
}

std::vector<CellLocation> VirtualMap::GetAllSameNeighbours(CellLocation l) {
  std::vector<CellLocation> result;
  result.reserve(4);
  for (DirectionType d : kDirections) result.push_back(GetNeighbourCellLocationOfSameType(l, d));
  return result;
}

bool VirtualMap::LocationIsInPerimeter(CellLocation l) const {
  // Only the edge lines are compared, so a position outside the grid such as (0, -5) also counts.
  return l.x == 0 || l.y == 0 || l.x == width - 1 || l.y == height - 1;
}

CellLocation VirtualMap::GetTargetLocation(CellLocation l, DirectionType dir) const {
  // INVALID also results when l itself is outside the grid, but direction None throws.
  if (HasAdjacentCellInDirection(l, dir)) return GetNeighbourCellLocationOfSameType(l, dir);
  return CellLocation::INVALID;
}

}  // namespace DungeonGenerator
