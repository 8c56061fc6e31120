#pragma once

// The logical map of one storey: a (2W + 1) x (2H + 1) grid of cells for W x H floor positions.
// Floor positions sit at odd/odd coordinates, passages at odd/even and even/odd, column positions
// at even/even. Generators dig and carve it, interpreters rewrite its cells, the physical map is
// built from it.
//
// The position lists (floorCells, visitedCells, ...) keep the order in which positions were
// listed, which every walk and random pick follows; each is a LocationList, so membership tests
// cost constant time.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "model/cell_location.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "model/generation_context.h"
#include "model/location_list.h"
#include "model/location_walk.h"
#include "model/room_coverage.h"
#include "model/virtual_cell.h"
#include "model/virtual_cell_grid.h"
#include "model/virtual_room.h"

namespace DungeonGenerator {

class VirtualMap {
 public:
  // The occupied part of the grid: left and bottom are the first occupied column and row, right
  // and top one past the last.
  struct Dimensions {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t top = 0;
    std::int32_t width_x = 0;
    std::int32_t width_y = 0;
    std::int32_t storey = 0;

    friend bool operator==(const Dimensions&, const Dimensions&) = default;
  };

  // Distance of a position the last distance walk did not reach (and after ResetCellsAsUnvisited).
  static constexpr std::int32_t UNREACHED_DISTANCE = 10000;

  // When set, a corridor of several lanes running into a room wall gets one door, in its middle
  // lane; when cleared, every such lane gets one. The default generation context's value; a map
  // reads the value of its own context.
  static inline bool ONE_DOOR_PER_CORRIDOR = true;

  // width and height count floor positions. The grid stays empty until a reset fills it. The map
  // draws from and reads the generation context it is made in (which must outlive it).
  VirtualMap(std::int32_t width, std::int32_t height, std::int32_t storey_number,
             GenerationContext& context = GenerationContext::Default());

  // The generation this storey belongs to: its random source and values.
  GenerationContext& context() const { return *context_; }
  Random& random() const { return context_->random(); }

  VirtualMap(const VirtualMap&) = delete;
  VirtualMap& operator=(const VirtualMap&) = delete;

  // A copy of the storey that belongs to another context (which must outlive it): every cell,
  // position list and room is copied (the rooms too, so the two storeys share nothing).
  std::shared_ptr<VirtualMap> CopyInto(GenerationContext& context) const;
  // The storey now belongs to another context (which must outlive it); nothing else changes.
  void MoveInto(GenerationContext& context) { context_ = &context; }
  VirtualMap(VirtualMap&&) = default;
  VirtualMap& operator=(VirtualMap&&) = default;

  // ---- fields, in declaration order ----
  std::int32_t width;
  std::int32_t height;
  VirtualCellGrid cells;
  // Absent until a generator that makes rooms assigns it; room i has sequentialId i.
  std::optional<std::vector<std::shared_ptr<VirtualRoom>>> rooms;
  std::int32_t storey_number;
  std::vector<DirectionType> directions;
  LocationList visitedCells;
  // Visited positions at which the digging direction picker found no direction left.
  LocationList visitedAndBlockedCells;
  LocationList floorCells;
  LocationList borderCells;
  LocationList noneCells;
  LocationList roomCells;
  CellLocation start = CellLocation::INVALID;
  CellLocation end = CellLocation::INVALID;
  // Origin of the last distance computation.
  CellLocation root = CellLocation::INVALID;

  // ---- construction and dimensions (grid) ----
  // Number of entries of directions that the turns use (4); SetupDirections keeps it in step.
  std::int32_t nDirections() const { return nDirections_; }
  void SetnDirections(std::int32_t value) { nDirections_ = value; }
  std::int32_t Width() const { return width; }
  std::int32_t Height() const { return height; }
  std::int32_t ActualWidth() const { return (width - 1) / 2; }
  std::int32_t ActualHeight() const { return (height - 1) / 2; }
  void SetupDirections(const std::vector<DirectionType>& dirs);

  // A view of the cell, nullptr for a slot a reset has not filled; outside the grid an
  // OutOfRangeError.
  CellPtr GetCell(std::int32_t x, std::int32_t y) const { return cells.Get(x, y); }
  CellPtr GetCell(CellLocation l) const { return cells.Get(l.x, l.y); }
  // Stores the cell's contents at that position (see VirtualCellGrid::Set).
  void SetCell(std::int32_t x, std::int32_t y, std::unique_ptr<VirtualCell> cell);
  void SetCell(std::int32_t x, std::int32_t y, const VirtualCell& cell) { cells.Set(x, y, cell); }
  // Every cell, column by column.
  const VirtualCellGrid& GetAllCells() const { return cells; }
  MetricLocation GetActualLocation(CellLocation l, std::int32_t storey) const;
  static std::int32_t Min(std::int32_t a, std::int32_t b) { return b < a ? b : a; }

  // ---- resets ----
  void ResetToRocks();
  void ResetToWalls();

  // ---- directions ----
  DirectionType GetDirectionClockwise(DirectionType dir, std::int32_t delta) const;
  DirectionType GetDirectionOpposite(DirectionType dir) const;
  static DirectionType GetDirectionBetweenNeighbours(CellLocation a, CellLocation b);

  // ---- neighbours and bounds ----
  // Not bounds-checked; direction None is an InvalidOperationError.
  static CellLocation GetNeighbourCellLocationAtStep(CellLocation l, DirectionType dir, std::int32_t step) {
    switch (dir) {
      case DirectionType::North:
        return CellLocation(l.x, l.y + step);
      case DirectionType::East:
        return CellLocation(l.x + step, l.y);
      case DirectionType::South:
        return CellLocation(l.x, l.y - step);
      case DirectionType::West:
        return CellLocation(l.x - step, l.y);
      default:
        break;
    }
    FailDirectionNone();
  }
  static CellLocation GetNeighbourCellLocation(CellLocation l, DirectionType dir) {
    return GetNeighbourCellLocationAtStep(l, dir, 1);
  }
  static CellLocation GetNeighbourCellLocationOfSameType(CellLocation l, DirectionType dir) {
    return GetNeighbourCellLocationAtStep(l, dir, 2);
  }
  // North, East, South, West; not bounds-checked.
  static std::vector<CellLocation> GetAllNeighbours(CellLocation l);
  static std::vector<CellLocation> GetAllSameNeighbours(CellLocation l);
  bool LocationIsOutsideBounds(CellLocation l) const {
    return l.x < 0 || l.y < 0 || l.x >= width || l.y >= height;
  }
  bool LocationIsInPerimeter(CellLocation l) const;
  bool HasAdjacentCellInDirection(CellLocation l, DirectionType dir) const {
    // The step comes first so that direction None is refused wherever l lies.
    const CellLocation target = GetNeighbourCellLocationAtStep(l, dir, 2);
    return !LocationIsOutsideBounds(l) && !LocationIsOutsideBounds(target);
  }
  // The floor position two steps away, or INVALID when it lies outside the grid.
  CellLocation GetTargetLocation(CellLocation l, DirectionType dir) const;
  static bool CompareLocations(CellLocation a, CellLocation b) { return a == b; }

  // ---- visiting ----
  // ArgumentError "Location is outside of Map bounds" / "Location is already visited".
  void FlagCellAsVisited(CellLocation l);
  // No check: a second call lists l again.
  void MarkAsVisited(CellLocation l);
  bool AllCellsVisited() const;
  bool AdjacentCellInDirectionIsVisited(CellLocation l, DirectionType dir) const {
    if (!HasAdjacentCellInDirection(l, dir)) return false;
    return cells.pieces().Visited(IndexAt(GetNeighbourCellLocationAtStep(l, dir, 2)));
  }
  // HasAdjacentCellInDirection and not AdjacentCellInDirectionIsVisited, with the neighbour worked
  // out once: the digging asks it of every heading at every step.
  bool HasUnvisitedAdjacentCellInDirection(CellLocation l, DirectionType dir) const {
    const CellLocation target = GetNeighbourCellLocationAtStep(l, dir, 2);
    if (LocationIsOutsideBounds(l) || LocationIsOutsideBounds(target)) return false;
    return !cells.pieces().Visited(IndexAt(target));
  }
  // One draw over the floor positions not (yet) removed by a visited entry.
  CellLocation PickRandomUnvisitedLocation() const;
  // One draw over the visited positions that are neither blocked nor room positions; INVALID
  // and no draw when there is none. The argument is not used.
  CellLocation GetRandomVisitedCell(CellLocation l) const;

  // ---- connections ----
  void ConnectCells(CellLocation s, CellLocation e);
  void DisconnectCells(CellLocation s, CellLocation e);
  bool CanConnectToNeighbour(CellLocation a, CellLocation b) const;

  // ---- rooms ----
  void AddRoomCell(CellLocation l);
  bool HasRooms() const { return rooms.has_value() && !rooms->empty(); }
  // OutOfRangeError for an index outside the room list (or without one).
  VirtualRoom& GetRoom(std::int32_t index) const;
  bool IsInRoom(CellLocation l) const;
  // While alive, IsInRoom answers from a table of the positions the rooms cover, built when the
  // hold is made. Whoever holds it must not add, remove, move or resize a room in the meantime;
  // holds do not nest.
  class RoomCoverageHold {
   public:
    explicit RoomCoverageHold(VirtualMap& map);
    ~RoomCoverageHold();
    RoomCoverageHold(const RoomCoverageHold&) = delete;
    RoomCoverageHold& operator=(const RoomCoverageHold&) = delete;

   private:
    VirtualMap& map_;
  };
  bool IsOnRoomBorder(CellLocation l) const;
  // True when the first rooms listing l1 and l2 are the same, or neither is listed anywhere.
  bool CellsAreInTheSameRoom(CellLocation l1, CellLocation l2) const;
  bool IsFloor(CellLocation l) const { return VirtualCell::IsFloor(TypeAt(l)); }
  // Exactly RoomFloor, not the interpreted room floor kinds.
  bool IsRoomFloor(CellLocation l) const;

  // ---- local predicates ----
  bool IsDeadEnd(CellLocation l, bool alsoConsiderDoors) const;
  bool IsSurroundedByWalls(CellLocation l) const;
  bool IsDoorable(CellLocation l) const { return !IsSurroundedByWalls(l); }
  bool AdjacentCellInDirectionIsRock(CellLocation l, DirectionType dir) const;
  bool HasAdjacentFloor(CellLocation l) const;
  bool HasAdjacentDoor(CellLocation l) const;
  // The direction of the only open passage; InvalidOperationError when l is not a dead end.
  DirectionType CalculateDeadEndCorridorDirection(CellLocation l) const;
  bool IsPassageRemovable(CellLocation l) const;
  bool IsColumnRemovable(CellLocation l, bool drawCorners, bool createColumnsInRooms) const;

  // ---- lazy walks over the position lists ----
  // Each answers position by position as the caller advances, so changes made to cells during
  // the walk show in its later answers. The list must not grow or shrink meanwhile.
  LocationWalk DeadEndCellLocations() const;
  LocationWalk WalkableLocations() const;
  LocationWalk RoomWalkableLocations() const;
  // The first walkable position, or (0, 0) when there is none.
  CellLocation GetWalkableLocation() const;

  // ---- analysis: distances, paths, extents ----
  void ResetCellsAsUnvisited();
  // Depth-first walk over the connections from the start ((0, 0): the first walkable position).
  void ComputeCellDistances(CellLocation startCellLocation);
  // The depth-first step from cell at distance; unvisited is passed along and never read.
  void ComputeCellDistanceRecursive(const VirtualCell& cell, const std::vector<CellLocation>& unvisited,
                                    std::int32_t distance);
  // |distance(s) + distance(e)|: a walk from s to e through the root.
  std::int32_t GetWalkDistance(CellLocation s, CellLocation e) const;
  std::int32_t GetMaximumDistance() const;
  // The first location whose walk distance from root lies within the limits, else the nearest.
  template <std::ranges::input_range Locations>
  requires std::convertible_to<std::ranges::range_reference_t<Locations>, CellLocation> CellLocation
  GetCellLocationInLimits(Locations&& locations, float min_wanted_distance, float max_wanted_distance)
  const;
  bool ExistsPathBetweenLocations(CellLocation s, CellLocation e) const;
  // The depth-first step; visited collects the positions entered.
  bool ExistsPathBetweenLocationsRecursive(CellLocation s, CellLocation e, LocationList& visited) const;
  std::vector<VirtualRoom::Dimensions> GetRoomDimensions() const;
  Dimensions GetMapDimensions() const;
  void Print() const;
  void PrintDistances() const;

  // ---- carving ----
  // Carves w parallel lanes from S to the floor position two steps ahead; returns where the last
  // lane ends.
  CellLocation CreateCorridor(CellLocation zero_starting_location, DirectionType direction,
                              std::int32_t corridor_width, bool makeDoor);
  // With the default context's door rule, and with a given one.
  static bool CheckDoorCreation(std::int32_t count, std::int32_t range);
  static bool CheckDoorCreation(std::int32_t count, std::int32_t range, bool oneDoorPerCorridor);
  void CreateWall(CellLocation location, DirectionType direction);

 private:
  // The copy of CopyInto; no room coverage hold is carried over.
  VirtualMap(const VirtualMap& other, GenerationContext& context);

  std::int32_t nDirections_ = 4;
  GenerationContext* context_;
  // Set while a RoomCoverageHold is alive.
  std::unique_ptr<RoomCoverage> roomCoverage_;

  // The cell at l; InvalidOperationError for a slot no reset has filled.
  VirtualCell CellAt(CellLocation l) const;
  // Its index in the grid's arrays, with the same checks.
  std::size_t IndexAt(CellLocation l) const {
    if (l.x < 0 || l.y < 0 || l.x >= cells.size_x || l.y >= cells.size_y) [[unlikely]]
      FailOutsideGrid(l);
    const std::size_t index = cells.IndexOf(l.x, l.y);
    if (!cells.pieces().IsFilled(index)) [[unlikely]]
      FailEmptySlot(l);
    return index;
  }
  [[noreturn]] void FailOutsideGrid(CellLocation l) const;
  [[noreturn]] static void FailEmptySlot(CellLocation l);
  [[noreturn]] static void FailDirectionNone();
  CellType TypeAt(CellLocation l) const {
    const std::uint8_t t = cells.pieces().MainType(IndexAt(l));
    return t >= kEmptySlot ? CellType::None : static_cast<CellType>(t);
  }
  void Reset(CellType floorType, CellType passageType);
  // Sets the corridor wall next to x towards e unless a plain corridor floor lies beyond it.
  void ApplySideRule(CellLocation x, DirectionType e);

  // Helpers of GetCellLocationInLimits, so the template stays small.
  struct LimitSearch {
    float lo = 0.0f;
    float hi = 0.0f;
    CellLocation best = CellLocation(0, 0);
    float bestGap = static_cast<float>(UNREACHED_DISTANCE);
  };
  LimitSearch BeginLimitSearch(float min_wanted_distance, float max_wanted_distance) const;
  // True when l lies within the limits; otherwise keeps it as best when nearer.
  bool OfferToLimitSearch(LimitSearch& search, CellLocation l) const;
  CellLocation EndLimitSearch(const LimitSearch& search) const;
};

template <std::ranges::input_range Locations>
requires std::convertible_to<std::ranges::range_reference_t<Locations>, CellLocation> CellLocation
VirtualMap::GetCellLocationInLimits(Locations&& locations, float min_wanted_distance,
                                    float max_wanted_distance)
const {
  LimitSearch search = BeginLimitSearch(min_wanted_distance, max_wanted_distance);
  for (auto&& l : locations) {
    if (OfferToLimitSearch(search, static_cast<CellLocation>(l))) return static_cast<CellLocation>(l);
  }
  return EndLimitSearch(search);
}

}  // namespace DungeonGenerator
