// The typed face of the pieces: PieceType and Orientation with their names, the predicates on a
// type and on a position, a storey's flat arrays, its --ascii picture, and the messages for a
// missing settings section.

#include <gtest/gtest.h>

#include <filesystem>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "apps/korvane/generate_command.h"
#include "korvane/korvane.h"
#include "model/cell_type.h"
#include "model/direction_type.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

Settings Small(std::int32_t seed, std::int32_t storeys = 1) {
  Settings s;
  s.generator.MapWidth = 6;
  s.generator.MapHeight = 5;
  s.generator.seed = seed;
  s.generator.useSeed = true;
  s.generator.mapDimensionsType = MapDimensions::ThreeDee;
  s.generator.numberOfStoreys = storeys;
  s.generator.multiStorey = storeys > 1;
  s.virtualMapGenerator = Section("Digging").Set("createRooms", true).Set("maxRooms", 2);
  s.interpreter = Section("Standard").Set("drawDoors", true);
  s.physicalMap = Section("Meshes3D");
  return s;
}

TEST(LibraryPieceTypeTest, NamesAreTheModelsAndReadBack) {
  for (std::int32_t i = 0; i < kPieceTypeCount; ++i) {
    const auto type = static_cast<PieceType>(i);
    EXPECT_EQ(Name(type), DungeonGenerator::CellTypeName(static_cast<DungeonGenerator::CellType>(i))) << i;
    EXPECT_EQ(ParsePieceType(Name(type)), type) << Name(type);
  }
  for (std::int32_t i = 0; i < kOrientationCount; ++i) {
    const auto orientation = static_cast<Orientation>(i);
    EXPECT_EQ(Name(orientation),
              DungeonGenerator::DirectionTypeName(static_cast<DungeonGenerator::DirectionType>(i)));
    EXPECT_EQ(ParseOrientation(Name(orientation)), orientation);
  }
  EXPECT_EQ(Name(PieceType::Fake3D_Room_WallAbove), "Fake3D_Room_WallAbove");
  EXPECT_EQ(static_cast<std::int32_t>(PieceType::RoomWallU), 25);
  EXPECT_EQ(Name(Orientation::West), "West");
  EXPECT_EQ(Name(static_cast<PieceType>(kPieceTypeCount)), "");
  EXPECT_EQ(Name(static_cast<PieceType>(-1)), "");
  EXPECT_EQ(Name(static_cast<Orientation>(kOrientationCount)), "");
  for (const char* unknown : {"", "corridorfloor", "CorridorFloor ", "Up"}) {
    EXPECT_FALSE(ParsePieceType(unknown).has_value()) << unknown;
    EXPECT_FALSE(ParseOrientation(unknown).has_value()) << unknown;
  }
}

struct Kinds {
  PieceType type;
  bool floor, wall, door, walkable;
};

TEST(LibraryPieceTypeTest, PredicatesSortEveryKind) {
  const Kinds table[] = {
      {PieceType::CorridorFloor, true, false, false, true},
      {PieceType::RoomFloorCorner, true, false, false, true},
      {PieceType::CorridorFloorX, true, false, false, true},
      {PieceType::Door, false, false, true, true},
      {PieceType::RoomDoor, false, false, true, true},
      {PieceType::DoorHorizontalBottom, false, false, true, true},
      {PieceType::CorridorWall, false, true, false, false},
      {PieceType::PerimeterWall, false, true, false, false},
      {PieceType::RoomWallU, false, true, false, false},
      {PieceType::Fake3D_Corridor_WallFront, false, true, false, false},
      {PieceType::EmptyPassage, false, false, false, false},
      {PieceType::Border, false, false, false, false},
      {PieceType::None, false, false, false, false},
      {PieceType::Rock, false, false, false, false},
      {PieceType::PerimeterColumn, false, false, false, false},
      {PieceType::RoomCeiling, false, false, false, false},
      {PieceType::Ladder2, false, false, false, false},
      {static_cast<PieceType>(kPieceTypeCount), false, false, false, false},
  };
  for (const Kinds& k : table) {
    EXPECT_EQ(IsFloor(k.type), k.floor) << Name(k.type);
    EXPECT_EQ(IsWall(k.type), k.wall) << Name(k.type);
    EXPECT_EQ(IsDoor(k.type), k.door) << Name(k.type);
    EXPECT_EQ(IsWalkable(k.type), k.walkable) << Name(k.type);
  }
  int floors = 0, walls = 0, doors = 0;
  for (std::int32_t i = 0; i < kPieceTypeCount; ++i) {
    const auto type = static_cast<PieceType>(i);
    floors += IsFloor(type);
    walls += IsWall(type);
    doors += IsDoor(type);
    EXPECT_LE(IsFloor(type) + IsWall(type) + IsDoor(type), 1) << Name(type);
  }
  EXPECT_EQ(floors, 10);
  EXPECT_EQ(walls, 19);
  EXPECT_EQ(doors, 4);
}

TEST(LibraryStoreyTypesTest, TypedViewsAgreeWithTheNames) {
  for (const Dungeon& d : {Generate(Small(5, 2)), Interpret(Small(5, 2))}) {
    for (std::size_t i = 0; i < d.StoreyCount(); ++i) {
      const Storey s = d.GetStorey(i);
      const auto types = s.Types();
      const auto orientations = s.Orientations();
      ASSERT_EQ(types.size(), static_cast<std::size_t>(s.Width()) * static_cast<std::size_t>(s.Height()));
      ASSERT_EQ(orientations.size(), types.size());
      for (std::int32_t x = 0; x < s.Width(); ++x) {
        for (std::int32_t y = 0; y < s.Height(); ++y) {
          const GridPosition at{x, y};
          EXPECT_EQ(s.FlatIndex(at), static_cast<std::size_t>(x * s.Height() + y));
          EXPECT_EQ(types[s.FlatIndex(at)], s.MainTypeAt(at));
          EXPECT_EQ(orientations[s.FlatIndex(at)], s.MainOrientationAt(at));
          EXPECT_EQ(Name(s.MainTypeAt(at)), s.TypeAt(at));
          EXPECT_EQ(Name(s.MainOrientationAt(at)), s.OrientationAt(at));
          EXPECT_EQ(s.IsFloor(at), IsFloor(s.MainTypeAt(at)));
          EXPECT_EQ(s.IsWall(at), IsWall(s.MainTypeAt(at)));
          EXPECT_EQ(s.IsDoor(at), IsDoor(s.MainTypeAt(at)));
          for (const Piece& p : s.PiecesAt(at)) {
            EXPECT_EQ(Name(p.kind), p.type);
            EXPECT_EQ(Name(p.facing), p.orientation);
          }
        }
      }
    }
  }
  const Dungeon d = Generate(Small(5));
  const Storey s = d.GetStorey(0);
  for (const GridPosition outside :
       {GridPosition{-1, 0}, GridPosition{0, -1}, GridPosition{s.Width(), 0}, GridPosition{0, s.Height()}}) {
    EXPECT_EQ(s.MainTypeAt(outside), PieceType::None);
    EXPECT_EQ(s.MainOrientationAt(outside), Orientation::None);
    EXPECT_FALSE(s.IsWalkable(outside));
    EXPECT_FALSE(s.IsFloor(outside));
    EXPECT_THROW(s.FlatIndex(outside), std::out_of_range);
  }
}

// Positions reached from the entrance by walkable steps to the four sides.
std::vector<bool> Reached(const Storey& s) {
  std::vector<bool> seen(s.Types().size(), false);
  std::queue<GridPosition> todo;
  todo.push(s.Start());
  seen[s.FlatIndex(s.Start())] = true;
  while (!todo.empty()) {
    const GridPosition at = todo.front();
    todo.pop();
    for (const GridPosition n : {GridPosition{at.x, at.y + 1}, GridPosition{at.x + 1, at.y},
                                 GridPosition{at.x, at.y - 1}, GridPosition{at.x - 1, at.y}}) {
      if (!s.IsWalkable(n) || seen[s.FlatIndex(n)]) continue;
      seen[s.FlatIndex(n)] = true;
      todo.push(n);
    }
  }
  return seen;
}

struct WalkCase {
  const char* name;
  bool interpret;
  Section interpreter;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class LibraryWalkableTest : public ::testing::TestWithParam<WalkCase> {};

// Every floor position that the maze joins to the entrance is reached by walking: the walkable
// positions are the corridors, rooms and doors between them, in every stage.
TEST_P(LibraryWalkableTest, TheEntranceReachesEveryJoinedFloorAndTheExit) {
  const WalkCase& c = GetParam();
  for (std::int32_t seed : {1, 2, 3}) {
    Settings settings = Small(seed);
    settings.interpreter = c.interpreter;
    const Dungeon generated = Generate(settings);
    const Dungeon d = c.interpret ? Interpret(generated) : generated;
    const Storey virt = generated.GetStorey(0);
    const Storey s = d.GetStorey(0);
    ASSERT_TRUE(s.IsWalkable(s.Start()));
    const std::vector<bool> reached = Reached(s);
    EXPECT_TRUE(reached[s.FlatIndex(s.End())]) << "seed " << seed << "\n" << s.Text();
    // The connections of the generated storey say which floor positions the maze joined.
    for (const GridPosition joined : virt.ConnectionsAt(virt.Start())) {
      EXPECT_TRUE(reached[s.FlatIndex(joined)]) << joined.x << "," << joined.y;
    }
    std::size_t floors = 0, walkable = 0;
    for (std::int32_t x = 1; x < s.Width(); x += 2)
      for (std::int32_t y = 1; y < s.Height(); y += 2) {
        const bool joinedFloor = virt.IsFloor({x, y});
        floors += joinedFloor;
        walkable += joinedFloor && reached[s.FlatIndex({x, y})];
      }
    EXPECT_EQ(walkable, floors) << "seed " << seed << "\n" << s.Text();
    // Rock and walls are never walked on.
    for (std::int32_t x = 0; x < s.Width(); ++x)
      for (std::int32_t y = 0; y < s.Height(); ++y)
        if (s.IsWall({x, y}) || s.MainTypeAt({x, y}) == PieceType::Rock) {
          EXPECT_FALSE(s.IsWalkable({x, y}));
        }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, LibraryWalkableTest,
    ::testing::Values(WalkCase{"virtual", false, Section("Standard")},
                      WalkCase{"standard_doors", true, Section("Standard").Set("drawDoors", true)},
                      // Without doors a door's passage is left open: walked through as a passage.
                      WalkCase{"standard_open_doors", true, Section("Standard").Set("drawDoors", false)},
                      WalkCase{"tile_map", true, Section("TileMap").Set("fillWithFloors", true)}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// The korvane tool's output for settings written to a file of the test's own.
std::string ToolAscii(const Settings& settings) {
  const fs::path file =
      fs::temp_directory_path() / ("korvane_pieces_test_" + std::to_string(::getpid()) + ".json");
  WriteTextFile(file, settings.ToJson());
  korvane_tool::GenerateOptions options;
  options.settingsFile = file;
  options.ascii = true;
  std::ostringstream out, err;
  EXPECT_EQ(korvane_tool::RunGenerateCommand(options, out, err), korvane_tool::kExitSuccess) << err.str();
  fs::remove(file);
  return out.str();
}

TEST(LibraryStoreyTextTest, EachStoreysTextIsItsPartOfTheToolsAsciiPicture) {
  const Dungeon d = Generate(Small(8, 3));
  ASSERT_EQ(d.StoreyCount(), 3u);
  const std::string tool = ToolAscii(d.GetSettings());
  std::string storeys;
  for (std::size_t i = 0; i < d.StoreyCount(); ++i) {
    const std::string text = d.GetStorey(i).Text();
    EXPECT_EQ(text.rfind("storey " + std::to_string(i) + " (", 0), 0u) << text;
    storeys += text;
  }
  ASSERT_LT(storeys.size(), tool.size());
  EXPECT_EQ(tool.substr(0, storeys.size()), storeys);
  EXPECT_EQ(tool.substr(storeys.size()).rfind("legend: ", 0), 0u) << tool;
  EXPECT_EQ(AsciiText(d), tool);
  // The old form: the storey's Print() text, its size line first.
  const Storey s = d.GetStorey(0);
  EXPECT_EQ(s.PrintText().rfind(std::to_string(s.Width()) + "X" + std::to_string(s.Height()) + "\n", 0), 0u);
}

struct MissingCase {
  const char* section;
  bool generate;  // Generate alone; otherwise Interpret
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.section; }

class LibraryMissingSectionTest : public ::testing::TestWithParam<MissingCase> {};

// A missing section is named as the settings file names it, never by an engine component.
TEST_P(LibraryMissingSectionTest, TheMessageNamesTheSection) {
  const MissingCase& c = GetParam();
  Settings s = Small(1);
  if (std::string(c.section) == "virtualMapGenerator") s.virtualMapGenerator.reset();
  if (std::string(c.section) == "interpreter") s.interpreter.reset();
  if (std::string(c.section) == "physicalMap") s.physicalMap.reset();
  std::string message;
  try {
    if (c.generate)
      Generate(s);
    else
      Interpret(s);
  } catch (const std::exception& e) {
    message = e.what();
  }
  EXPECT_NE(message.find(std::string("\"") + c.section + "\""), std::string::npos) << message;
  EXPECT_EQ(message.find("Behaviour"), std::string::npos) << message;
  EXPECT_EQ(message.find("attached"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, LibraryMissingSectionTest,
    ::testing::Values(MissingCase{"virtualMapGenerator", true}, MissingCase{"virtualMapGenerator", false},
                      MissingCase{"interpreter", false}, MissingCase{"physicalMap", false}),
    [](const ::testing::TestParamInfo<MissingCase>& info) {
      return std::string(info.param.section) + (info.param.generate ? "_generate" : "_interpret");
    });

}  // namespace
}  // namespace korvane
