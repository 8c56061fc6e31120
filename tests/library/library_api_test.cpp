// The public API on its own terms: settings in code and JSON, errors that name the key, read
// access to a storey, the piece stream, the pinned seed and generations on two threads.

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "korvane/korvane.h"

namespace korvane {
namespace {

// A small dungeon with a fixed seed, so repeated calls describe the same result. The 4 x 3 floor
// positions become a 9 x 7 grid, since walls and passages take the cells between and around them.
// Tests change single fields or replace whole sections afterwards.
Settings SmallSettings(std::int32_t seed) {
  Settings s;
  s.generator.MapWidth = 4;
  s.generator.MapHeight = 3;
  s.generator.seed = seed;
  s.generator.useSeed = true;
  s.generator.mapDimensionsType = MapDimensions::ThreeDee;
  s.virtualMapGenerator = Section("Digging").Set("createRooms", true).Set("maxRooms", 1);
  s.interpreter = Section("Standard").Set("drawDoors", true);
  s.physicalMap = Section("Meshes3D").Set("createEntranceAndExit", true);
  return s;
}

TEST(LibrarySettingsTest, JsonRoundTripKeepsEveryField) {
  Settings s = SmallSettings(5);
  s.generator.numberOfStoreys = 2;
  s.generator.multiStorey = true;
  // The second entry leaves its first member empty, so the round trip covers that form next to a
  // filled one.
  s.physicalMap->Set(
      "corridorFloorVariations",
      std::vector<Variation>{{"Korvane_Resources/3D/StandardMap/DefaultCorridorFloor", 2}, {{}, 1}});
  const Settings back = Settings::FromJson(s.ToJson(), "round trip");
  // Equal text alone would not notice a field that ToJson leaves out on both sides, so the checks
  // below read values back directly.
  EXPECT_EQ(back.ToJson(), s.ToJson());
  EXPECT_EQ(back.generator.numberOfStoreys, 2);
  EXPECT_EQ(back.generator.mapDimensionsType, MapDimensions::ThreeDee);
  EXPECT_EQ(back.virtualMapGenerator->Kind(), "Digging");
  EXPECT_EQ(back.virtualMapGenerator->ValueText("maxRooms"), "1");
  EXPECT_EQ(back.source, "round trip");
}

TEST(LibrarySettingsTest, DefaultsAreTheSettingsFilesDefaults) {
  // Only one section is given. Absent generator keys must take the values of a default-constructed
  // GeneratorSettings, while an absent section stays absent and is not filled in.
  const Settings s = Settings::FromJson(R"({"virtualMapGenerator": {"kind": "BSP"}})");
  const GeneratorSettings defaults;
  EXPECT_EQ(s.generator.MapWidth, defaults.MapWidth);
  EXPECT_EQ(s.generator.numberOfStoreys, 1);
  EXPECT_FALSE(s.generator.useSeed);
  EXPECT_FALSE(s.interpreter.has_value());
}

// The key is the full dotted path to the refused value. It is empty when the fault belongs to no
// key, as with an array at the top level or text that breaks off.
struct RefusedCase {
  const char* json;
  const char* key;
};

class LibrarySettingsRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(LibrarySettingsRefusedTest, NamesSourceAndKey) {
  // A plain EXPECT_THROW would check only the type; catching the error by hand gives access to its
  // key, source and message.
  try {
    Settings::FromJson(GetParam().json, "my.json");
    FAIL() << "accepted " << GetParam().json;
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Key(), GetParam().key);
    EXPECT_EQ(e.Source(), "my.json");
    EXPECT_NE(std::string(e.what()).find("my.json"), std::string::npos) << e.what();
  }
}

// The cases cover a value out of range, a wrong type, an unknown key, an unknown kind, a wrong
// type inside a section, a wrong top-level type and malformed text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibrarySettingsRefusedTest,
    ::testing::Values(
        RefusedCase{R"({"generator": {"MapWidth": 0}})", "generator.MapWidth"},
        RefusedCase{R"({"generator": {"useSeed": 3}})", "generator.useSeed"},
        RefusedCase{R"({"generator": {"colour": 3}})", "generator.colour"},
        RefusedCase{R"({"virtualMapGenerator": {"kind": "Caves"}})", "virtualMapGenerator.kind"},
        RefusedCase{R"({"interpreter": {"kind": "Standard", "drawDoors": "yes"}})", "interpreter.drawDoors"},
        RefusedCase{R"([1, 2])", ""}, RefusedCase{R"({"generator": )", ""}));

TEST(LibrarySettingsTest, AFileIsReadUpToTheSizeLimitOnly) {
  EXPECT_THROW(Settings::FromFile("/nonexistent/settings.json"), SettingsError);
  // A device such as /dev/zero has no useful file size to check in advance, so the limit has to
  // hold while bytes are being read.
  try {
    // An endless source stops at the limit instead of filling the memory.
    Settings::FromFile("/dev/zero");
    FAIL() << "read /dev/zero";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Source(), "/dev/zero");
    EXPECT_NE(std::string(e.what()).find("larger than the limit of 16 MiB"), std::string::npos) << e.what();
  }
}

TEST(LibrarySettingsTest, SettingsBuiltInCodeAreCheckedWhenUsed) {
  Settings s = SmallSettings(1);
  // Set accepts the unsuitable text without complaint; the error appears only in Check or
  // Generate. With no file behind the settings, the error names its source as "settings".
  s.virtualMapGenerator->Set("sparsenessModifier", "many");
  EXPECT_THROW(s.Check(), SettingsError);
  try {
    Generate(s);
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Key(), "virtualMapGenerator.sparsenessModifier");
    EXPECT_EQ(e.Source(), "settings");
  }
}

TEST(LibraryGenerateTest, StoreyGivesEveryGridPosition) {
  const Dungeon d = Generate(SmallSettings(3));
  ASSERT_EQ(d.StoreyCount(), 1u);
  EXPECT_EQ(d.GetStage(), Stage::Virtual);
  EXPECT_EQ(d.Seed(), 3u);
  const Storey s = d.GetStorey(0);
  EXPECT_EQ(s.Width(), 9);
  EXPECT_EQ(s.Height(), 7);
  EXPECT_TRUE(s.Start().IsValid());
  EXPECT_TRUE(s.End().IsValid());
  EXPECT_EQ(s.Rooms().size(), 1u);
  EXPECT_FALSE(s.PiecesAt(s.Start()).empty());
  EXPECT_TRUE(s.PiecesAt({-1, 0}).empty());
  EXPECT_TRUE(s.PiecesAt({9, 0}).empty());
  EXPECT_EQ(s.TypeAt({100, 100}), "None");
  // Connections join floor positions both ways.
  std::size_t connections = 0;
  for (std::int32_t x = 0; x < s.Width(); ++x) {
    for (std::int32_t y = 0; y < s.Height(); ++y) {
      for (const GridPosition other : s.ConnectionsAt({x, y})) {
        ++connections;
        const auto back = s.ConnectionsAt(other);
        EXPECT_NE(std::find(back.begin(), back.end(), GridPosition{x, y}), back.end());
      }
    }
  }
  EXPECT_GT(connections, 0u);
  // The storey's Print() text is one line per grid column; its picture and the dungeon's are north
  // up with the entrance marked, and the dungeon's ends in a legend.
  EXPECT_EQ(s.PrintText().rfind(std::to_string(s.Width()) + "X" + std::to_string(s.Height()) + "\n", 0), 0u);
  EXPECT_EQ(s.Text().rfind("storey 0 (9 x 7 cells, north up)\n", 0), 0u) << s.Text();
  const std::string picture = AsciiText(d);
  EXPECT_EQ(picture.rfind("storey 0 (", 0), 0u) << picture;
  EXPECT_NE(picture.find('S'), std::string::npos) << picture;
  EXPECT_NE(picture.find("legend: "), std::string::npos) << picture;
  EXPECT_THROW(d.GetStorey(1), std::out_of_range);
}

TEST(LibraryGenerateTest, AnUnseededDungeonCarriesTheSeedItUsed) {
  Settings s = SmallSettings(0);
  s.generator.useSeed = false;
  const Dungeon first = Generate(s);
  // The caller had useSeed off. The dungeon's own settings have it on with the drawn seed filled
  // in, so passing them to Generate repeats the dungeon.
  EXPECT_TRUE(first.GetSettings().generator.useSeed);
  // The setting is signed and the seed unsigned. The cast keeps the bits, so a stored -1 would
  // match 4294967295.
  EXPECT_EQ(static_cast<std::uint32_t>(first.GetSettings().generator.seed), first.Seed());
  EXPECT_EQ(DumpJson(Generate(first.GetSettings())), DumpJson(first));
}

// Seeded from the clock's millisecond, 300 unseeded generations in one process gave 13 seeds.
TEST(LibraryGenerateTest, UnseededGenerationsDrawTheirOwnSeeds) {
  Settings s = SmallSettings(0);
  s.generator.useSeed = false;
  s.interpreter.reset();
  s.physicalMap.reset();
  std::set<std::uint32_t> seeds;
  for (int i = 0; i < 300; ++i) seeds.insert(Generate(s).Seed());
  // 300 draws of 32 bits repeat one with a chance of about 1 in 100,000, two almost never.
  EXPECT_GE(seeds.size(), 299u);
  EXPECT_GT(*seeds.rbegin(), 999u);
}

TEST(LibraryGenerateTest, APrintedSeedFedBackGivesTheSameDungeon) {
  const auto withSeed = [](const std::string& seed) {
    return Settings::FromJson(R"({"generator": {"MapWidth": 5, "MapHeight": 4, "useSeed": true, "seed": )" +
                              seed +
                              R"(}, "virtualMapGenerator": {"kind": "Digging", "createRooms": true}})");
  };
  const Dungeon negative = Generate(withSeed("-3"));
  EXPECT_EQ(negative.Seed(), 4294967293u);
  EXPECT_EQ(DumpJson(Generate(withSeed(std::to_string(negative.Seed())))), DumpJson(negative));
  const Dungeon largest = Generate(withSeed("4294967295"));
  EXPECT_EQ(largest.Seed(), 4294967295u);
  EXPECT_EQ(DumpJson(Generate(withSeed("-1"))), DumpJson(largest));

  Settings unseeded = withSeed("0");
  unseeded.generator.useSeed = false;
  const Dungeon drawn = Generate(unseeded);
  EXPECT_EQ(DumpJson(Generate(withSeed(std::to_string(drawn.Seed())))), DumpJson(drawn));
}

TEST(LibrarySettingsTest, TheFloorPositionCapIsALimitTheProgramMayRaise) {
  const char* const wide = R"({"generator": {"MapWidth": 2048, "MapHeight": 2048}})";
  try {
    Settings::FromJson(wide, "wide.json");
    FAIL() << "accepted 2048 x 2048 under the default cap";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Key(), "generator.MapWidth");
    EXPECT_NE(std::string(e.what()).find("Limits::maxFloorPositions"), std::string::npos) << e.what();
  }
  const Settings read = Settings::FromJson(wide, "wide.json", Limits{2048 * 2048});
  EXPECT_EQ(read.limits.maxFloorPositions, 2048 * 2048);
  EXPECT_NO_THROW(read.Check());

  Settings inCode = SmallSettings(1);
  inCode.generator.MapWidth = 1100;
  inCode.generator.MapHeight = 1000;
  EXPECT_THROW(inCode.Check(), SettingsError);
  inCode.limits.maxFloorPositions = 1100000;
  EXPECT_NO_THROW(inCode.Check());
  inCode.limits.maxFloorPositions = 11;
  inCode.generator.MapWidth = 4;
  inCode.generator.MapHeight = 3;
  EXPECT_THROW(Generate(inCode), SettingsError);
}

TEST(LibraryBuildTest, TheDungeonReportsWhatItsBuildPlaced) {
  EXPECT_FALSE(Generate(SmallSettings(2)).GetBuildReport().has_value());

  PieceFunctionSink ignore([](const PieceRecord&) {});
  const Dungeon fits = Build(Generate(SmallSettings(2)), ignore);
  ASSERT_TRUE(fits.GetBuildReport().has_value());
  const BuildReport& report = *fits.GetBuildReport();
  EXPECT_EQ(report.interpreter, "Standard");
  EXPECT_EQ(report.renderer, "Meshes3D");
  EXPECT_TRUE(report.kindsFit);
  EXPECT_GT(report.piecesPlaced, 0u);
  EXPECT_EQ(report.piecesPlaced, report.piecesToBuild);
  EXPECT_FALSE(report.PlacedNothing());
  EXPECT_TRUE(report.problem.empty());
  EXPECT_TRUE(report.missingTemplates.empty());

  Settings misfit = SmallSettings(2);
  misfit.interpreter = Section("Section");
  std::size_t records = 0;
  PieceFunctionSink count([&](const PieceRecord&) { ++records; });
  const BuildReport empty = *Build(Generate(misfit), count).GetBuildReport();
  EXPECT_EQ(records, 0u);
  EXPECT_FALSE(empty.kindsFit);
  EXPECT_TRUE(empty.PlacedNothing());
  EXPECT_NE(empty.problem.find("the Section interpreter handed"), std::string::npos) << empty.problem;
  EXPECT_NE(empty.problem.find("to the Meshes3D renderer"), std::string::npos) << empty.problem;
  ASSERT_FALSE(empty.missingTemplates.empty());
  EXPECT_NE(empty.missingTemplates.front().find("Fill physicalMap."), std::string::npos)
      << empty.missingTemplates.front();
  // Interpret runs the build too.
  EXPECT_TRUE(Interpret(misfit).GetBuildReport()->PlacedNothing());
}

TEST(LibraryGenerateTest, FailuresAreGenerationErrors) {
  // A stage section that is missing is refused as settings, as the tool refuses it.
  Settings s = SmallSettings(1);
  s.physicalMap.reset();
  EXPECT_THROW(Interpret(s), SettingsError);
  s.virtualMapGenerator.reset();
  EXPECT_THROW(Generate(s), SettingsError);
  // A generation that fails (no entrance in a room: there is no room) is a GenerationError with
  // the log up to the failure.
  const Settings failing = Settings::FromJson(
      R"({"generator": {"MapWidth": 3, "MapHeight": 3, "seed": 1, "useSeed": true, "numberOfStoreys": 2},
          "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "forceStartAndEndInRooms": true}})");
  try {
    Generate(failing);
    ADD_FAILURE() << "the generation did not fail";
  } catch (const GenerationError& e) {
    EXPECT_FALSE(e.Log().empty());
  }
}

TEST(LibraryBuildTest, EveryRecordShowsAPieceOfItsGridPosition) {
  const Dungeon generated = Generate(SmallSettings(9));
  std::vector<PieceRecord> records;
  PieceFunctionSink sink([&](const PieceRecord& r) { records.push_back(r); });
  // The dungeon passed in is still at the Virtual stage, so Build interprets it first and returns
  // the interpreted dungeon. The records must be compared with that result.
  const Dungeon interpreted = Build(generated, sink);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(interpreted.GetStage(), Stage::Interpreted);
  std::set<std::string> roots;
  for (const PieceRecord& r : records) {
    ASSERT_TRUE(r.grid.IsValid()) << r.name;
    EXPECT_EQ(r.storey, 0);
    ASSERT_TRUE(r.templateName.has_value()) << r.name;
    roots.insert(r.root);
    // One cell can hold several pieces, such as a floor and a ceiling, so it is enough that one of
    // them has the record's type.
    bool shown = false;
    for (const Piece& p : interpreted.GetStorey(0).PiecesAt(r.grid)) shown = shown || p.type == r.cellType;
    EXPECT_TRUE(shown) << r.cellType << " at " << r.grid.x << "," << r.grid.y;
  }
  EXPECT_TRUE(roots.count("StaticMap"));
  // The same dungeon builds the same stream.
  std::size_t again = 0;
  PieceFunctionSink count([&](const PieceRecord& r) {
    // The bound keeps a longer second stream from reading past the stored records. The count check
    // after the build then catches a stream that is longer or shorter.
    if (again < records.size()) {
      EXPECT_EQ(r.position, records[again].position);
    }
    ++again;
  });
  Build(interpreted, count);
  EXPECT_EQ(again, records.size());
}

TEST(LibraryBuildTest, FlatTilesOfEveryStoreyLieInZoneZeroAndKeepTheirStorey) {
  Settings s = SmallSettings(4);
  s.generator.mapDimensionsType = MapDimensions::TwoDee;
  s.generator.numberOfStoreys = 2;
  // Assigning a new Section replaces the old one with its options, so drawDoors and
  // createEntranceAndExit from SmallSettings no longer apply.
  s.interpreter = Section("TileMap");
  s.physicalMap = Section("Sprites2D");
  std::set<std::int32_t> storeys;
  PieceFunctionSink sink([&](const PieceRecord& r) {
    EXPECT_EQ(r.zone, 0) << r.name;
    storeys.insert(r.storey);
  });
  Build(Generate(s), sink);
  // Both storeys share zone 0, so the storey number is what tells their tiles apart. The exact set
  // shows that neither is missing and no other number occurs.
  EXPECT_EQ(storeys, (std::set<std::int32_t>{0, 1}));
}

TEST(LibraryThreadsTest, TwoThreadsGiveWhatEachGivesAlone) {
  // The reference results are made before the threads start, with nothing running beside them.
  // Random draws shared between threads would make the later results differ from these.
  const std::string alone1 = DumpJson(Interpret(SmallSettings(21)));
  const std::string alone2 = DumpJson(Interpret(SmallSettings(22)));
  std::string t1, t2;
  std::thread a([&] {
    // Each string is written by one thread and read only after join, so no lock is needed.
    // Repeating the work gives the two threads more time to overlap.
    for (int i = 0; i < 3; ++i) t1 = DumpJson(Interpret(SmallSettings(21)));
  });
  std::thread b([&] {
    for (int i = 0; i < 3; ++i) t2 = DumpJson(Interpret(SmallSettings(22)));
  });
  a.join();
  b.join();
  EXPECT_EQ(t1, alone1);
  EXPECT_EQ(t2, alone2);
  // The two seeds must give different dungeons, or results swapped between the threads would go
  // unnoticed.
  EXPECT_NE(alone1, alone2);
}

}  // namespace
}  // namespace korvane
