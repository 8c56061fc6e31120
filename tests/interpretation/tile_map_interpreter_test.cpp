#include "interpretation/tile_map_interpreter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generation/generator_values.h"
#include "interpretation/tile_map_interpreter_settings.h"
#include "model/errors.h"
#include "model/mersenne_twister.h"
#include "model/random.h"
#include "tests/generation/room_test_maps.h"
#include "tests/interpretation/interpretation_test_support.h"

namespace DungeonGenerator {
namespace {

using interpretation_test::AddRoom;
using interpretation_test::BuiltPiece;
using interpretation_test::DirAt;
using interpretation_test::DrawnMap;
using interpretation_test::Maps;
using interpretation_test::TypeAt;
using interpretation_test::TypesAt;
using CT = CellType;
using DT = DirectionType;

// The tile-map interpreter with its settings.
class TileMapInterpreterTest : public interpretation_test::InterpreterFixtureOf<TileMapInterpreter> {
 protected:
  std::shared_ptr<TileMapInterpreter> Read(const Maps& maps) {
    auto made = MakeInterpreter(maps);
    made->ReadMaps(maps);
    return made;
  }
};

// Top: a corridor of three floor positions, open between them, a rock floor at the right end
// behind a wall. Bottom: a two-position room, open inside, and rock with an open passage that
// touches no floor.
std::shared_ptr<VirtualMap> CorridorRoomAndRock() {
  auto map = DrawnMap({
      "+-+-+-+",
      "|o o|#|",
      "+-+-+ +",
      "|r r|#|",
      "+-+-+-+",
  });
  AddRoom(*map, CellLocation(1, 1), 2, 1);
  return map;
}

// One corridor of two floor positions joined by a door facing East.
std::shared_ptr<VirtualMap> CorridorWithDoor() {
  return DrawnMap({
      "+-+-+",
      "|oDo|",
      "+-+-+",
  });
}

// A 2 x 2 room, open inside, walled all round.
std::shared_ptr<VirtualMap> SquareRoom() {
  auto map = DrawnMap({
      "+W+W+",
      "Wr rW",
      "+ + +",
      "Wr rW",
      "+W+W+",
  });
  AddRoom(*map, CellLocation(1, 1), 2, 2);
  return map;
}

TEST_F(TileMapInterpreterTest, NewSettingsAreClearAndNeighbouringTilesAreOneCellApart) {
  EXPECT_FALSE(settings.fillWithFloors);
  EXPECT_FALSE(settings.useFake3DWalls);
  EXPECT_FALSE(settings.orientPerimeter);
  auto interpreter = MakeInterpreter({});
  EXPECT_EQ(&interpreter->Settings(), &settings);
  EXPECT_EQ(interpreter->TileSeparationSteps(), 1);
  EXPECT_EQ(interpreter->GetWorldLocation(CellLocation(3, 8), 2), (MetricLocation{3.0f, 8.0f, 2}));
  EXPECT_EQ(interpreter->GetWorldPosition(CellLocation(5, 1), 1), base::Vector3(5.0f, 1.0f, 1.0f));
}

TEST_F(TileMapInterpreterTest, OpenPassagesBecomeCorridorFloorRoomFloorOrRock) {
  auto map = CorridorRoomAndRock();
  auto interpreter = MakeInterpreter({map});
  interpreter->PerformTilemapConversion(*map, {map}, 0);

  EXPECT_EQ(TypeAt(*map, 2, 3), CT::CorridorFloor);
  EXPECT_EQ(TypeAt(*map, 2, 1), CT::RoomFloor);
  EXPECT_TRUE((*map->rooms)[0]->containsLocation(CellLocation(2, 1)));
  EXPECT_FALSE(map->roomCells.Contains(CellLocation(2, 1)));
  EXPECT_EQ(TypeAt(*map, 5, 2), CT::Rock);
  // Other cells are left to the next pass.
  EXPECT_EQ(TypeAt(*map, 4, 3), CT::CorridorWall);
  EXPECT_EQ(TypeAt(*map, 1, 3), CT::CorridorFloor);
  EXPECT_EQ(TypeAt(*map, 2, 2), CT::None);
}

TEST_F(TileMapInterpreterTest,
       WithEveryFlagOffWallsFaceNorthUnbuiltWallsVanishAndOnlyOpenedPassagesCarryFloors) {
  auto map = CorridorRoomAndRock();
  auto doorMap = CorridorWithDoor();
  Read({map});
  MakeInterpreter({doorMap})->ReadMaps({doorMap});

  // Walls next to a floor stay, facing North, with nothing under them.
  EXPECT_EQ(TypesAt(*map, 4, 3), (std::vector<CT>{CT::CorridorWall}));
  EXPECT_EQ(DirAt(*map, 4, 3), DT::North);
  EXPECT_EQ(TypesAt(*map, 1, 2), (std::vector<CT>{CT::CorridorWall}));
  EXPECT_EQ(DirAt(*map, 1, 2), DT::North);
  // A wall touching no floor, rock floors and the floorless passage are not built.
  EXPECT_EQ(TypeAt(*map, 6, 3), CT::None);
  EXPECT_EQ(TypeAt(*map, 5, 3), CT::None);
  EXPECT_EQ(TypeAt(*map, 5, 2), CT::None);
  // No cell of this map has a second piece.
  for (std::int32_t x = 0; x < map->width; ++x)
    for (std::int32_t y = 0; y < map->height; ++y) EXPECT_LE(map->GetCell(x, y)->instances.size(), 1u);

  // The door is opened (drawDoors off) and gets the only filler floor.
  EXPECT_EQ(TypesAt(*doorMap, 2, 1), (std::vector<CT>{CT::EmptyPassage, CT::CorridorFloor}));
  EXPECT_EQ(TypesAt(*doorMap, 1, 1), (std::vector<CT>{CT::CorridorFloor}));
}

TEST_F(TileMapInterpreterTest, FillingPutsAPlainFloorUnderWallsAndAShapedFloorUnderDoors) {
  settings.fillWithFloors = true;
  settings.drawDoors = true;
  settings.useDirectionalFloors = true;
  auto map = CorridorWithDoor();
  Read({map});

  // The door keeps its piece first; the floor under it is shaped by the two floors it joins.
  ASSERT_EQ(TypesAt(*map, 2, 1), (std::vector<CT>{CT::Door, CT::CorridorFloorI}));
  EXPECT_EQ(map->GetCell(2, 1)->instances[0]->dir, DT::East);
  EXPECT_EQ(map->GetCell(2, 1)->instances[1]->dir, DT::South);
  // The wall is shaped, the floor under it stays plain and takes the wall's orientation.
  ASSERT_EQ(TypesAt(*map, 1, 2), (std::vector<CT>{CT::CorridorWallI, CT::CorridorFloor}));
  EXPECT_EQ(map->GetCell(1, 2)->instances[1]->dir, map->GetCell(1, 2)->instances[0]->dir);
}

// How a piece inside a room rectangle is filled: a plain room floor under a wall or a column,
// a shaped room floor under a door, which also joins the room.
struct RoomFillCase {
  std::string name;
  char middle;  // the passage between the two room floors
  bool drawDoors;
  std::vector<CT> expected;
  bool joinsRoom;
};

class TileMapRoomFillTest : public TileMapInterpreterTest,
                            public ::testing::WithParamInterface<RoomFillCase> {};

TEST_P(TileMapRoomFillTest, FillsInsideTheRoomWithRoomFloor) {
  const RoomFillCase& c = GetParam();
  settings.fillWithFloors = true;
  settings.useDirectionalFloors = true;
  settings.drawDoors = c.drawDoors;
  auto map = DrawnMap({
      "+W+W+",
      std::string("Wr") + c.middle + "rW",
      "+W+W+",
  });
  AddRoom(*map, CellLocation(1, 1), 2, 1);
  Read({map});
  EXPECT_EQ(TypesAt(*map, 2, 1), c.expected);
  EXPECT_EQ((*map->rooms)[0]->containsLocation(CellLocation(2, 1)), c.joinsRoom);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, TileMapRoomFillTest,
    ::testing::Values(RoomFillCase{"RoomWall", 'W', false, {CT::RoomWallI, CT::RoomFloor}, false},
                      RoomFillCase{"RoomDoor", 'D', true, {CT::RoomDoor, CT::RoomFloorInside}, true},
                      RoomFillCase{"OpenedDoor", 'D', false, {CT::EmptyPassage, CT::RoomFloorInside}, true}),
    [](const ::testing::TestParamInfo<RoomFillCase>& info) { return info.param.name; });

TEST_F(TileMapInterpreterTest, OnAThreeDeeMapAFilledWallStacksWallCeilingAndFloor) {
  driver.mapDimensionsType = MapDimensionsType::THREE_DEE;
  settings.fillWithFloors = true;
  settings.addCeilingToCorridors = true;
  auto map = CorridorWithDoor();
  Read({map});
  EXPECT_EQ(TypesAt(*map, 1, 2), (std::vector<CT>{CT::CorridorWall, CT::CorridorCeiling, CT::CorridorFloor}));
  // The floor positions themselves get their ceiling too.
  EXPECT_EQ(TypesAt(*map, 1, 1), (std::vector<CT>{CT::CorridorFloor, CT::CorridorCeiling}));
}

// The column position in the middle of a room: room floor joining the room, or a column with a
// floor under it when columns are wanted in rooms.
struct RoomColumnCase {
  std::string name;
  bool createColumnsInRooms;
  bool fillWithFloors;
  bool useDirectionalFloors;
  std::vector<CT> expected;
  bool joinsRoom;
};

class TileMapRoomColumnTest : public TileMapInterpreterTest,
                              public ::testing::WithParamInterface<RoomColumnCase> {};

TEST_P(TileMapRoomColumnTest, ColumnPositionInsideARoom) {
  const RoomColumnCase& c = GetParam();
  settings.createColumnsInRooms = c.createColumnsInRooms;
  settings.fillWithFloors = c.fillWithFloors;
  settings.useDirectionalFloors = c.useDirectionalFloors;
  auto map = SquareRoom();
  Read({map});
  EXPECT_EQ(TypesAt(*map, 2, 2), c.expected);
  EXPECT_EQ((*map->rooms)[0]->containsLocation(CellLocation(2, 2)), c.joinsRoom);
  // The open passages of the room joined it in the first pass.
  EXPECT_TRUE((*map->rooms)[0]->containsLocation(CellLocation(1, 2)));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TileMapRoomColumnTest,
    ::testing::Values(RoomColumnCase{"PlainFloor", false, false, false, {CT::RoomFloor}, true},
                      RoomColumnCase{"ShapedFloor", false, false, true, {CT::RoomFloorInside}, true},
                      RoomColumnCase{"Column", true, false, false, {CT::InsideRoomColumn}, false},
                      RoomColumnCase{
                          "FilledColumn", true, true, false, {CT::InsideRoomColumn, CT::RoomFloor}, false}),
    [](const ::testing::TestParamInfo<RoomColumnCase>& info) { return info.param.name; });

TEST_F(TileMapInterpreterTest, PerimeterWallsFaceNorthUnlessTheirOrientationIsKept) {
  settings.usePerimeter = true;
  const auto perimeterOrientations = [&] {
    auto map = DrawnMap({"+-+", "|o|", "+-+"});
    Read({map});
    for (const CellLocation l :
         {CellLocation(0, 1), CellLocation(2, 1), CellLocation(1, 0), CellLocation(1, 2)})
      EXPECT_EQ(TypeAt(*map, l.x, l.y), CT::PerimeterWall) << l.ToString();
    EXPECT_EQ(TypeAt(*map, 0, 0), CT::PerimeterColumn);
    return std::vector<DT>{DirAt(*map, 0, 1), DirAt(*map, 2, 1), DirAt(*map, 1, 0), DirAt(*map, 1, 2)};
  };
  EXPECT_EQ(perimeterOrientations(), (std::vector<DT>{DT::North, DT::North, DT::North, DT::North}));
  settings.orientPerimeter = true;
  EXPECT_EQ(perimeterOrientations(), (std::vector<DT>{DT::East, DT::West, DT::North, DT::South}));
}

TEST_F(TileMapInterpreterTest, FakeThreeDeeShowsFrontsAboveOpenGroundAndTopsAboveWallsAndRock) {
  settings.useFake3DWalls = true;
  settings.drawRocks = true;
  settings.fillWithFloors = true;
  auto map = DrawnMap({
      "+-+-+-+",
      "|o o o|",
      "+-+-+-+",
      "|#|#|#|",
      "+-+-+-+",
  });
  Read({map});
  // The run of walls and columns above the corridor shows its front faces.
  for (std::int32_t x = 1; x <= 5; ++x) {
    EXPECT_EQ(TypeAt(*map, x, 4), CT::Fake3D_Corridor_WallFront) << x;
    EXPECT_EQ(DirAt(*map, x, 4), DT::West) << x;
  }
  // Walls and columns above rock show their tops.
  for (const CellLocation l :
       {CellLocation(1, 2), CellLocation(2, 2), CellLocation(3, 2), CellLocation(0, 3), CellLocation(6, 3)}) {
    EXPECT_EQ(TypeAt(*map, l.x, l.y), CT::Fake3D_Corridor_WallAbove) << l.ToString();
    EXPECT_EQ(DirAt(*map, l.x, l.y), DT::West) << l.ToString();
  }
  // Only the main piece changes: the filler floor stays under it.
  EXPECT_EQ(TypesAt(*map, 1, 4), (std::vector<CT>{CT::Fake3D_Corridor_WallFront, CT::CorridorFloor}));
  // Floors and rock are left as they are.
  EXPECT_EQ(TypeAt(*map, 3, 3), CT::CorridorFloor);
  EXPECT_EQ(TypeAt(*map, 1, 1), CT::Rock);

  // A wall standing on a column and the column standing on that wall show their tops too.
  auto split = DrawnMap({"+-+-+", "|o|o|", "+-+-+"});
  Read({split});
  EXPECT_EQ(TypeAt(*split, 2, 0), CT::Fake3D_Corridor_WallAbove);  // the outer edge lies below it
  EXPECT_EQ(TypeAt(*split, 2, 1), CT::Fake3D_Corridor_WallAbove);
  EXPECT_EQ(TypeAt(*split, 2, 2), CT::Fake3D_Corridor_WallAbove);
  EXPECT_EQ(TypeAt(*split, 1, 2), CT::Fake3D_Corridor_WallFront);
}

TEST_F(TileMapInterpreterTest, FakeThreeDeeTurnsRoomWallsIntoRoomFacesAndOutsideTheMapCountsAsClosed) {
  settings.useFake3DWalls = true;
  auto map = SquareRoom();
  Read({map});
  EXPECT_EQ(TypeAt(*map, 1, 4), CT::Fake3D_Room_WallFront);
  EXPECT_EQ(TypeAt(*map, 2, 4), CT::Fake3D_Room_WallFront);  // the room column between two room walls
  EXPECT_EQ(TypeAt(*map, 1, 0), CT::Fake3D_Room_WallAbove);
  // The room floors are not touched.
  EXPECT_EQ(TypeAt(*map, 1, 1), CT::RoomFloor);
}

TEST_F(TileMapInterpreterTest, FakeThreeDeeDoorsBecomeHorizontalOrVerticalByTheirOrientation) {
  settings.useFake3DWalls = true;
  settings.drawDoors = true;
  auto sideBySide = CorridorWithDoor();
  auto aboveEachOther = DrawnMap({"+-+", "|o|", "+D+", "|o|", "+-+"});
  Read({sideBySide});
  Read({aboveEachOther});
  EXPECT_EQ(TypeAt(*sideBySide, 2, 1), CT::DoorHorizontalBottom);
  EXPECT_EQ(DirAt(*sideBySide, 2, 1), DT::East);
  EXPECT_EQ(TypeAt(*aboveEachOther, 1, 2), CT::DoorVertical);
  EXPECT_EQ(DirAt(*aboveEachOther, 1, 2), DT::North);
}

TEST_F(TileMapInterpreterTest, WithoutFakeThreeDeeDoorsAndWallsKeepTheirKinds) {
  settings.drawDoors = true;
  auto map = CorridorWithDoor();
  Read({map});
  EXPECT_EQ(TypeAt(*map, 2, 1), CT::Door);
  EXPECT_EQ(TypeAt(*map, 1, 2), CT::CorridorWall);
}

// Two storeys with the same two-position room: the stairway joins a floor position and the
// passage beside it, which joined the room in the first pass.
TEST_F(TileMapInterpreterTest, StairsUseTheNeighbouringCellAsTheirSecondStep) {
  const auto room = [](std::int32_t storey) {
    auto map = DrawnMap({"+W+W+", "Wr rW", "+W+W+"}, storey);
    AddRoom(*map, CellLocation(1, 1), 2, 1);
    return map;
  };
  auto lower = room(0);
  auto upper = room(1);
  auto interpreter = Read({lower, upper});

  EXPECT_EQ(interpreter->nStairs, 1);
  ASSERT_EQ(TypesAt(*lower, 1, 1), (std::vector<CT>{CT::RoomFloor, CT::Ladder2}));
  EXPECT_EQ(lower->GetCell(1, 1)->instances[1]->dir, DT::East);
  EXPECT_EQ(TypesAt(*lower, 2, 1), (std::vector<CT>{CT::RoomFloor}));
  EXPECT_TRUE(TypesAt(*upper, 1, 1).empty());
  EXPECT_TRUE(TypesAt(*upper, 2, 1).empty());
  EXPECT_EQ(TypesAt(*upper, 3, 1), (std::vector<CT>{CT::RoomFloor}));
}

TEST_F(TileMapInterpreterTest, BuildsEveryPieceAtItsCellInInstanceOrderAndSkipsEmptyOnes) {
  settings.fillWithFloors = true;
  auto map = CorridorWithDoor();
  ReadAndBuild({map});

  // Opened door: the passage is not built, its floor is, turned like the door was.
  EXPECT_EQ(
      physical.PiecesAt(2.0f, 1.0f),
      (std::vector<BuiltPiece>{{map.get(), MetricLocation{2.0f, 1.0f, 0}, CT::CorridorFloor, DT::East}}));
  const std::vector<BuiltPiece> wall = physical.PiecesAt(1.0f, 2.0f);
  ASSERT_EQ(wall.size(), 2u);
  EXPECT_EQ(wall[0].type, CT::CorridorWall);
  EXPECT_EQ(wall[1].type, CT::CorridorFloor);
  // Column positions at the corners are removed, so nothing is built there.
  EXPECT_TRUE(physical.PiecesAt(0.0f, 0.0f).empty());
  for (const BuiltPiece& p : physical.pieces) {
    EXPECT_NE(p.type, CT::EmptyPassage);
    EXPECT_NE(p.type, CT::None);
  }
}

TEST_F(TileMapInterpreterTest, RandomOrientationsDrawOncePerUnorientedCellInVisitingOrder) {
  settings.randomOrientations = true;
  auto map = DrawnMap({"+-+", "|o|", "+-+"});
  constexpr std::int32_t kSeed = 4711;
  // Every one of the nine cells is left without orientation: walls and columns are not fixed to
  // North when orientations are random.
  MersenneTwister reference(kSeed);
  std::vector<DT> expected;
  for (int i = 0; i < 9; ++i) expected.push_back(static_cast<DT>(reference.Next(4)));
  const std::uint32_t following = reference.genrand_int32();

  Random::Instance().Initialize(kSeed);
  Read({map});
  std::vector<DT> drawn;
  for (std::int32_t x = 0; x < 3; ++x)
    for (std::int32_t y = 0; y < 3; ++y) drawn.push_back(DirAt(*map, x, y));
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(Random::Instance().mersenneTwister.genrand_int32(), following);
}

TEST_F(TileMapInterpreterTest, RoomTestsAnswerFalseWithoutARoomList) {
  auto map = DrawnMap({"+-+", "|o|", "+-+"});
  auto interpreter = MakeInterpreter({map});
  EXPECT_FALSE(interpreter->CheckRoom(*map, CellLocation(1, 1)));
  EXPECT_FALSE(interpreter->CheckRoomBorder(*map, CellLocation(0, 0)));
  interpreter->AddToCorrectRoom(*map, CellLocation(1, 1));
  EXPECT_FALSE(map->rooms.has_value());

  auto roomMap = SquareRoom();
  EXPECT_TRUE(interpreter->CheckRoom(*roomMap, CellLocation(2, 2)));
  EXPECT_FALSE(interpreter->CheckRoom(*roomMap, CellLocation(0, 2)));
  EXPECT_TRUE(interpreter->CheckRoomBorder(*roomMap, CellLocation(0, 2)));
  EXPECT_FALSE(interpreter->CheckRoomBorder(*roomMap, CellLocation(2, 2)));
  EXPECT_FALSE(interpreter->ShouldBeFilled(CT::CorridorFloor));
  EXPECT_FALSE(interpreter->ShouldBeFilled(CT::RoomFloor));
  EXPECT_TRUE(interpreter->ShouldBeFilled(CT::CorridorFloorI));
  EXPECT_TRUE(interpreter->ShouldBeFilled(CT::CorridorWall));
}

TEST_F(TileMapInterpreterTest, AMissingStoreyOrSettingsComponentEndsTheGenerationAndLeavesTheMapsAlone) {
  auto map = CorridorWithDoor();
  EXPECT_THROW(MakeInterpreter({map, nullptr})->ReadMaps({map, nullptr}), ArgumentError);
  EXPECT_EQ(TypeAt(*map, 1, 2), CT::CorridorWall);
  TileMapInterpreter unbound;
  EXPECT_THROW(unbound.ReadMaps({map}), InvalidOperationError);
  EXPECT_EQ(TypeAt(*map, 1, 2), CT::CorridorWall);
}

// Mazes with walled-off dead ends, rock and rooms, under every combination of the flags that
// decide where floors go: filling puts a floor last under every built wall, column, door and
// rock tile; without it only opened passages carry a second piece.
TEST_F(TileMapInterpreterTest, GeneratedMazesGetAFloorUnderEveryBuiltPieceExactlyWhenFilling) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    for (int flags = 0; flags < 16; ++flags) {
      settings.fillWithFloors = (flags & 1) != 0;
      settings.useDirectionalFloors = (flags & 2) != 0;
      settings.drawDoors = (flags & 4) != 0;
      settings.drawRocks = (flags & 8) != 0;
      auto map = std::make_shared<VirtualMap>(room_test::RandomMaze(seed, 6, 5));
      ASSERT_NO_THROW(Read({map})) << "seed " << seed << " flags " << flags;
      for (std::int32_t x = 0; x < map->width; ++x) {
        for (std::int32_t y = 0; y < map->height; ++y) {
          const VirtualCell& cell = *map->GetCell(x, y);
          const std::vector<CT> types = TypesAt(*map, x, y);
          const bool carries = types.size() > 1;
          if (cell.IsFloor() || cell.IsNone()) {
            EXPECT_FALSE(carries) << cell.ToString() << " seed " << seed << " flags " << flags;
          } else if (settings.fillWithFloors) {
            ASSERT_TRUE(carries) << cell.ToString() << " seed " << seed << " flags " << flags;
            EXPECT_TRUE(VirtualCell::IsFloor(types.back())) << cell.ToString();
          } else {
            EXPECT_EQ(carries, cell.IsEmpty()) << cell.ToString() << " seed " << seed << " flags " << flags;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace DungeonGenerator
