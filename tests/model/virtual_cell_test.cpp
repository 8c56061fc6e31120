/*
 * Exercises a single cell and the grid that stores cells. A cell is a stack of pieces whose first
 * entry is the main one: Type, Orientation and the predicates read that entry, so adding or
 * removing pieces matters to them only when the first entry changes. Pieces are told apart by
 * their place and not by their fields, and a copied cell gets its own pieces but shares the
 * connection list. The grid tests fix the enumeration order and what out of range access throws
 * and logs.
 */
#include "model/virtual_cell.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/log.h"
#include "model/errors.h"
#include "model/virtual_cell_grid.h"

namespace DungeonGenerator {
namespace {

// SetType creates a piece with direction None when the cell is empty. Otherwise it rewrites just
// the type of the first piece, leaving that piece's direction and the rest of the stack alone.
TEST(VirtualCell, TypeWritesTheFirstInstanceOrCreatesOne) {
  VirtualCell cell(CellLocation(1, 1));
  EXPECT_EQ(cell.Type(), CellType::None);
  EXPECT_FALSE(cell.visited);
  EXPECT_EQ(cell.distance_from_root, 0);
  cell.SetType(CellType::Rock);
  ASSERT_EQ(cell.instances.size(), 1u);
  EXPECT_EQ(cell.instances[0]->type, CellType::Rock);
  EXPECT_EQ(cell.Orientation(), DirectionType::None);

  cell.SetOrientation(DirectionType::East);
  cell.AddCellInstance(CellType::CorridorCeiling, DirectionType::North);
  cell.SetType(CellType::CorridorFloor);
  ASSERT_EQ(cell.instances.size(), 2u);
  EXPECT_EQ(cell.instances[0]->type, CellType::CorridorFloor);
  EXPECT_EQ(cell.instances[0]->dir, DirectionType::East);
  EXPECT_EQ(cell.instances[1]->type, CellType::CorridorCeiling);
  EXPECT_EQ(cell.ToString(), "(1,1) - CorridorFloor");
}

// Unlike Type, which answers None for an empty cell, the orientation has no fallback, and setting
// it does not create a piece. A type must therefore be set or a piece added first.
TEST(VirtualCell, OrientationWithoutInstancesIsOutOfRange) {
  VirtualCell cell(CellLocation(2, 2));
  EXPECT_THROW(cell.Orientation(), OutOfRangeError);
  EXPECT_THROW(cell.SetOrientation(DirectionType::North), OutOfRangeError);
}

// Pieces are named by their place in their cell: equal fields elsewhere are another piece.
TEST(VirtualCell, InstancesHaveIdentity) {
  VirtualCell cell(CellLocation(1, 1));
  VirtualCell other(CellLocation(3, 1));
  other.AddCellInstance(CellType::Door, DirectionType::North);
  cell.AddCellInstance(CellType::Door, DirectionType::North);
  cell.AddCellInstance(CellType::Door, DirectionType::North);
  cell.AddCellInstance(CellType::CorridorCeiling, DirectionType::West);
  cell.AddCellInstance(CellType::Door, DirectionType::North);
  ASSERT_EQ(cell.instances.size(), 4u);

  // The very piece is already stacked here; an equal piece of another cell is appended as a copy.
  cell.AddCellInstance(cell.instances[1]);
  EXPECT_EQ(cell.instances.size(), 4u);
  cell.AddCellInstance(other.instances[0]);
  ASSERT_EQ(cell.instances.size(), 5u);
  EXPECT_EQ(cell.instances[4]->type, CellType::Door);
  EXPECT_EQ(other.instances.size(), 1u);

  // An equal but different piece is not removed; the very piece is, and no other.
  cell.RemoveCellInstance(other.instances[0]);
  EXPECT_EQ(cell.instances.size(), 5u);
  EXPECT_EQ(other.instances.size(), 1u);
  cell.RemoveCellInstance(cell.instances[1]);
  // The stack was Door, Door, CorridorCeiling, Door, Door, the last being the copy from the other
  // cell. Taking out index 1 leaves Door, CorridorCeiling, Door, Door, so the ceiling moves up to
  // index 1.
  ASSERT_EQ(cell.instances.size(), 4u);
  EXPECT_EQ(cell.instances[0]->type, CellType::Door);
  EXPECT_EQ(cell.instances[1]->type, CellType::CorridorCeiling);
  EXPECT_EQ(cell.instances[2]->type, CellType::Door);
  // Removing the main piece makes the next one the main piece.
  cell.RemoveCellInstance(cell.instances[0]);
  ASSERT_EQ(cell.instances.size(), 3u);
  EXPECT_EQ(cell.Type(), CellType::CorridorCeiling);
  EXPECT_EQ(cell.Orientation(), DirectionType::West);
  EXPECT_NE(cell.instances[0], other.instances[0]);
  EXPECT_EQ(cell.instances[0], cell.instances[0]);
  // Equal addresses show that the accessor returns the member itself, so changes made through
  // either one are seen by the other.
  EXPECT_EQ(&cell.GetCellInstances(), &cell.instances);
}

TEST(VirtualCell, CopySharesConnectionsButNotInstances) {
  VirtualCell source(true, CellLocation(3, 5));
  source.SetType(CellType::CorridorFloor);
  source.SetOrientation(DirectionType::South);
  source.AddCellInstance(CellType::CorridorCeiling, DirectionType::West);
  source.distance_from_root = 7;
  source.connectedAreaIndex = 4;
  auto copy = VirtualCell::Copy(source);

  // The distance travels with the copy, while visited and connectedAreaIndex start afresh: the
  // source's 4 becomes 0.
  EXPECT_FALSE(copy->visited);
  EXPECT_EQ(copy->location, source.location);
  EXPECT_EQ(copy->distance_from_root, 7);
  EXPECT_EQ(copy->connectedAreaIndex, 0);
  ASSERT_EQ(copy->instances.size(), 2u);
  EXPECT_NE(copy->instances[0], source.instances[0]);
  EXPECT_EQ(copy->instances[1]->type, CellType::CorridorCeiling);
  EXPECT_EQ(copy->instances[1]->dir, DirectionType::West);

  // Pushed after the copy was made, so it can show up in the copy only if both cells use one list.
  source.connectedCells->push_back(CellLocation(3, 7));
  ASSERT_EQ(copy->connectedCells->size(), 1u);
  EXPECT_EQ(copy->connectedCells->front(), CellLocation(3, 7));
  // Pieces are separate, so turning the copy into rock must leave the source a corridor floor.
  copy->SetType(CellType::Rock);
  EXPECT_EQ(source.Type(), CellType::CorridorFloor);
}

TEST(VirtualCell, PredicatesFollowTheFirstInstance) {
  using P = bool (VirtualCell::*)() const;
  // trueOnes has to be complete: a predicate that is not listed is expected to be false for that
  // type.
  struct Case {
    CellType type;
    std::vector<P> trueOnes;
  };
  // The element type P picks the const member where a static overload taking a CellType shares the
  // name, as with IsFloor. The order matters only for failure messages, which print the index: #3
  // is IsFloor.
  const std::vector<P> all = {&VirtualCell::IsEmpty,
                              &VirtualCell::IsNone,
                              &VirtualCell::IsRock,
                              &VirtualCell::IsFloor,
                              &VirtualCell::IsCorridorFloor,
                              &VirtualCell::IsRoomFloor,
                              &VirtualCell::IsDoor,
                              &VirtualCell::IsWall,
                              &VirtualCell::IsCorridorWall,
                              &VirtualCell::IsRoomWall,
                              &VirtualCell::IsDirectionalWall,
                              &VirtualCell::IsCorridorDirectionalWall,
                              &VirtualCell::IsRoomDirectionalWall,
                              &VirtualCell::IsColumn,
                              &VirtualCell::IsCorridorColumn,
                              &VirtualCell::IsRoomColumn,
                              &VirtualCell::IsInsideRoomColumn,
                              &VirtualCell::IsPassageColumn,
                              &VirtualCell::IsRoom};
  // Some rows go against what the names suggest. IsEmpty is about the type EmptyPassage, not about
  // a cell without pieces. RoomWallX is a wall and a directional wall but fails IsRoomWall, which
  // holds for the plain RoomWall. PassageColumn counts as IsRoom, whereas RoomDoor and RoomCeiling
  // do not.
  const std::vector<Case> cases = {
      {CellType::EmptyPassage, {&VirtualCell::IsEmpty}},
      {CellType::None, {&VirtualCell::IsNone}},
      {CellType::Rock, {&VirtualCell::IsRock}},
      {CellType::Border, {}},
      {CellType::CorridorFloorT, {&VirtualCell::IsFloor, &VirtualCell::IsCorridorFloor}},
      {CellType::RoomFloorCorner, {&VirtualCell::IsFloor, &VirtualCell::IsRoomFloor, &VirtualCell::IsRoom}},
      {CellType::DoorVertical, {&VirtualCell::IsDoor}},
      {CellType::RoomDoor, {&VirtualCell::IsDoor}},
      {CellType::PerimeterWall, {&VirtualCell::IsWall}},
      {CellType::Fake3D_Corridor_WallFront, {&VirtualCell::IsWall}},
      {CellType::CorridorWall, {&VirtualCell::IsWall, &VirtualCell::IsCorridorWall}},
      {CellType::RoomWall, {&VirtualCell::IsWall, &VirtualCell::IsRoomWall, &VirtualCell::IsRoom}},
      {CellType::CorridorWallO,
       {&VirtualCell::IsWall, &VirtualCell::IsDirectionalWall, &VirtualCell::IsCorridorDirectionalWall}},
      {CellType::RoomWallX,
       {&VirtualCell::IsWall, &VirtualCell::IsDirectionalWall, &VirtualCell::IsRoomDirectionalWall,
        &VirtualCell::IsRoom}},
      {CellType::PassageColumn,
       {&VirtualCell::IsColumn, &VirtualCell::IsPassageColumn, &VirtualCell::IsRoom}},
      {CellType::InsideRoomColumn,
       {&VirtualCell::IsColumn, &VirtualCell::IsInsideRoomColumn, &VirtualCell::IsRoom}},
      {CellType::PerimeterColumn, {&VirtualCell::IsColumn}},
      {CellType::CorridorColumn, {&VirtualCell::IsColumn, &VirtualCell::IsCorridorColumn}},
      {CellType::RoomCeiling, {}},
      {CellType::Ladder2, {}},
  };
  for (const Case& c : cases) {
    VirtualCell cell(CellLocation(1, 1));
    cell.SetType(c.type);
    // Were this piece consulted, IsFloor, IsRoomFloor and IsRoom would turn true for rows that do
    // not list them.
    cell.AddCellInstance(CellType::RoomFloor, DirectionType::None);  // a second piece never counts
    for (std::size_t i = 0; i < all.size(); ++i) {
      const bool expected = std::find(c.trueOnes.begin(), c.trueOnes.end(), all[i]) != c.trueOnes.end();
      EXPECT_EQ((cell.*all[i])(), expected) << CellTypeName(c.type) << " predicate #" << i;
    }
  }
}

TEST(VirtualCell, PositionTestsAndStaticTypeTests) {
  // The tile samples have coordinates of equal parity, both odd or both even; the border sample
  // mixes them.
  EXPECT_TRUE(VirtualCell(CellLocation(1, 1)).IsTile());
  EXPECT_TRUE(VirtualCell(CellLocation(2, 4)).IsTile());
  EXPECT_TRUE(VirtualCell(CellLocation(1, 2)).IsBorder());
  EXPECT_FALSE(VirtualCell(CellLocation(2, 2)).IsBorder());
  for (std::int32_t i = 0; i < kCellTypeCount; ++i) {
    const auto t = static_cast<CellType>(i);
    VirtualCell cell(CellLocation(1, 1));
    cell.SetType(t);
    EXPECT_EQ(VirtualCell::IsFloor(t), cell.IsFloor());
    EXPECT_EQ(VirtualCell::IsCorridorFloor(t), cell.IsCorridorFloor());
    EXPECT_EQ(VirtualCell::IsRoomFloor(t), cell.IsRoomFloor());
    EXPECT_EQ(VirtualCell::IsDoor(t), cell.IsDoor());
    // DoorVertical passes IsDoor but is not dynamic, so the two tests cannot stand in for each
    // other.
    EXPECT_EQ(VirtualCell::IsDynamic(t), t == CellType::Door || t == CellType::RoomDoor);
    // Ties the floor test to the numeric values 9 to 18, ten types in a row. Inserting or moving
    // an enumerator around that range breaks this line.
    EXPECT_EQ(cell.IsFloor(), i >= 9 && i <= 18);
  }
  VirtualCell h(CellLocation(1, 2));
  h.SetType(CellType::Door);
  // East and West count as horizontal; None falls on the same side as North and South.
  for (auto [dir, horizontal] : std::vector<std::pair<DirectionType, bool>>{{DirectionType::North, false},
                                                                            {DirectionType::East, true},
                                                                            {DirectionType::South, false},
                                                                            {DirectionType::West, true},
                                                                            {DirectionType::None, false}}) {
    h.SetOrientation(dir);
    EXPECT_EQ(h.IsHorizontal(), horizontal);
  }
}

TEST(VirtualCellGrid, EnumeratesColumnByColumnAndCannotRestart) {
  VirtualCellGrid grid(2, 3);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) {
      // A position inside the grid that has not been filled reads as null, which differs from the
      // exception for a position outside it.
      EXPECT_EQ(grid.Get(i, j), nullptr);
      grid.Set(i, j, std::make_unique<VirtualCell>(CellLocation(i, j)));
    }
  }
  std::vector<CellLocation> order;
  auto walk = grid.GetEnumerator();
  while (walk.MoveNext()) order.push_back(walk.Current()->location);
  const std::vector<CellLocation> expected = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
  EXPECT_EQ(order, expected);
  // Asking again after the end keeps answering false. Since Reset throws, a second pass needs a
  // new enumerator.
  EXPECT_FALSE(walk.MoveNext());
  EXPECT_THROW(walk.Reset(), InvalidOperationError);

  std::vector<CellLocation> ranged;
  // The range form has to visit cells in the same order as the explicit enumerator, with j running
  // fastest.
  for (CellPtr cell : grid) ranged.push_back(cell->location);
  EXPECT_EQ(ranged, expected);
}

TEST(VirtualCellGrid, OutOfRangeReadsFailAndLogRowOverruns) {
  VirtualCellGrid grid(9, 9);
  {
    // This capture lives in its own block so that its entry is not counted by the one below.
    engine::LogCapture log;
    EXPECT_THROW(grid.Get(0, 9), OutOfRangeError);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].text, "9 9");
  }
  // Overrunning the first index, or going below zero in it, throws without logging, in contrast to
  // the second index above.
  engine::LogCapture log;
  EXPECT_THROW(grid.Get(9, 0), OutOfRangeError);
  EXPECT_THROW(grid.Get(-1, 0), OutOfRangeError);
  EXPECT_THROW(grid.Set(9, 0, nullptr), OutOfRangeError);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace DungeonGenerator
