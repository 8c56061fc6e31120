/*
 * Checks the building stage, which walks the storeys and hands their pieces to the piece builder.
 * The maps are drawn as text and not interpreted first, so the recording builder receives just
 * what the test put into the cells. The main test compares the whole recorded list, so order
 * counts as much as content: by storey, then x, then y, then position in the cell's stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "interpretation/map_interpreter_base.h"
#include "interpretation_test_support.h"

namespace DungeonGenerator::interpretation_test {
namespace {

using CT = CellType;
using DT = DirectionType;

using MapInterpreterBuildingTest = InterpreterFixture;

TEST_F(MapInterpreterBuildingTest, EveryPieceStoreyByStoreyColumnByColumnInStackOrder) {
  // One floor position per storey, not interpreted: floor, four walls, None at the columns.
  Maps maps = {DrawnMap({"+-+", "|o|", "+-+"}, 0), DrawnMap({"+-+", "|o|", "+-+"}, 1)};
  maps[0]->GetCell(1, 1)->AddCellInstance(CT::CorridorCeiling, DT::East);
  // An empty passage is not handed to the builder, so storey 1 has no piece at (0.5, 1.0) in the
  // expected list, while storey 0 has a wall there.
  maps[1]->GetCell(1, 2)->SetType(CT::EmptyPassage);
  maps[1]->GetCell(0, 0)->AddCellInstance(CT::RoomCeiling, DT::South);
  auto interpreter = MakeInterpreter(maps);
  interpreter->BuildMaps(maps);

  const VirtualMap* s0 = maps[0].get();
  const VirtualMap* s1 = maps[1].get();
  // Grid coordinates are halved for building: cell (1, 2) is built at (0.5, 1.0).
  const std::vector<BuiltPiece> expected = {
      {s0, {0.0f, 0.5f, 0}, CT::CorridorWall, DT::None},
      {s0, {0.5f, 0.0f, 0}, CT::CorridorWall, DT::None},
      {s0, {0.5f, 0.5f, 0}, CT::CorridorFloor, DT::None},
      {s0, {0.5f, 0.5f, 0}, CT::CorridorCeiling, DT::East},
      {s0, {0.5f, 1.0f, 0}, CT::CorridorWall, DT::None},
      {s0, {1.0f, 0.5f, 0}, CT::CorridorWall, DT::None},
      // A cell whose main piece is None still builds the pieces stacked behind it.
      {s1, {0.0f, 0.0f, 1}, CT::RoomCeiling, DT::South},
      {s1, {0.0f, 0.5f, 1}, CT::CorridorWall, DT::None},
      {s1, {0.5f, 0.0f, 1}, CT::CorridorWall, DT::None},
      {s1, {0.5f, 0.5f, 1}, CT::CorridorFloor, DT::None},
      {s1, {1.0f, 0.5f, 1}, CT::CorridorWall, DT::None},
  };
  EXPECT_EQ(physical.pieces, expected);
}

TEST_F(MapInterpreterBuildingTest, WithoutAPhysicalMapBuildingIsRefused) {
  Maps maps = {DrawnMap({"+-+", "|o|", "+-+"})};
  auto interpreter = MakeInterpreter(maps);
  // MakeInterpreter has already set the builder, so it is cleared again here; the floor and walls
  // of the map then have nowhere to go.
  interpreter->physical_map = nullptr;
  EXPECT_THROW(interpreter->BuildMaps(maps), InvalidOperationError);
  // Nothing to build needs no physical map.
  EXPECT_NO_THROW(interpreter->BuildObject(*maps[0], CellLocation(0, 0), 0, CT::EmptyPassage, DT::None));
  EXPECT_NO_THROW(interpreter->BuildObject(*maps[0], CellLocation(0, 0), 0, CT::None, DT::None));
}

TEST_F(MapInterpreterBuildingTest, InitialiseStoresTheThreeFields) {
  Maps maps = {DrawnMap({"+-+", "|o|", "+-+"})};
  auto interpreter = MakeInterpreter(maps);
  EXPECT_EQ(interpreter->virtual_maps, maps);
  // Compared by address: the interpreter points at the fixture's own builder and driver, which
  // have to outlive its use.
  EXPECT_EQ(interpreter->physical_map, &physical);
  EXPECT_EQ(interpreter->generator, &driver);
}

}  // namespace
}  // namespace DungeonGenerator::interpretation_test
