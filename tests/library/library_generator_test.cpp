// korvane::Generator: the stages continue from the dungeon they are given, whatever the
// generator did before, and leave the dungeon as it was; several generators run at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "korvane/korvane.h"
#include "model/generation_context.h"
#include "tests/support/scratch_folder.h"

namespace korvane {
namespace {

Settings Case(const char* interpreter, const char* renderer, std::int32_t seed) {
  Settings s;
  s.generator.MapWidth = 5;
  s.generator.MapHeight = 4;
  s.generator.seed = seed;
  s.generator.useSeed = true;
  s.generator.numberOfStoreys = 2;
  s.generator.multiStorey = true;
  s.generator.mapDimensionsType = MapDimensions::ThreeDee;
  s.virtualMapGenerator = Section("Digging").Set("createRooms", true).Set("maxRooms", 2);
  // Random orientations draw in interpretation, the variation lists draw in the build.
  s.interpreter = Section(interpreter).Set("randomOrientations", true).Set("drawDoors", true);
  s.physicalMap = Section(renderer);
  return s;
}

// Every record of a build, as text.
std::string Built(Generator& generator, const Dungeon& dungeon) {
  std::ostringstream out;
  PieceFunctionSink sink([&](const PieceRecord& r) {
    out << r.name << " " << r.templateName.value_or("-") << " " << r.grid.x << "," << r.grid.y << " "
        << r.position[0] << "," << r.position[1] << "," << r.position[2] << " " << r.rotation[1] << "\n";
  });
  generator.Build(dungeon, sink);
  return out.str();
}

struct Kind {
  const char* interpreter;
  const char* renderer;
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.interpreter << "_" << k.renderer; }

class GeneratorContinuesTest : public ::testing::TestWithParam<Kind> {};

TEST_P(GeneratorContinuesTest, StagesDependOnlyOnTheDungeonTheyAreGiven) {
  const Settings settings = Case(GetParam().interpreter, GetParam().renderer, 12);
  Generator generator;
  const Dungeon generated = generator.Generate(settings);
  const std::string virtualDump = DumpJson(generated);
  const Dungeon interpreted = generator.Interpret(generated);
  const std::string interpretedDump = DumpJson(interpreted);
  EXPECT_EQ(interpreted.GetStage(), Stage::Interpreted);
  EXPECT_NE(interpretedDump, virtualDump);
  // The given dungeon is left as it was.
  EXPECT_EQ(DumpJson(generated), virtualDump);

  // Another generator, busy with other dungeons in between, continues to the same bytes.
  Generator other;
  other.Generate(Case(GetParam().interpreter, GetParam().renderer, 99));
  EXPECT_EQ(DumpJson(other.Interpret(generated)), interpretedDump);
  EXPECT_EQ(DumpJson(other.Interpret(interpreted)), interpretedDump);

  // Building from the virtual dungeon and from its interpretation places the same pieces, as
  // often as asked, and the free functions agree.
  const std::string built = Built(generator, interpreted);
  ASSERT_FALSE(built.empty());
  EXPECT_EQ(Built(other, generated), built);
  EXPECT_EQ(Built(generator, interpreted), built);
  EXPECT_EQ(DumpJson(interpreted), interpretedDump);
  EXPECT_EQ(DumpJson(Interpret(settings)), interpretedDump);
  EXPECT_EQ(BuiltDumpJson(interpreted), BuiltDumpJson(Generate(settings)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, GeneratorContinuesTest,
                         ::testing::Values(Kind{"Standard", "Meshes3D"}, Kind{"TileMap", "Sprites3D"},
                                           Kind{"Section", "TemplateSections"}));

TEST(GeneratorTest, GeneratorsOnFourThreadsGiveWhatEachGivesAlone) {
  constexpr int kThreads = 4;
  std::vector<std::string> alone(kThreads), together(kThreads);
  for (int i = 0; i < kThreads; ++i) {
    Generator g;
    alone[i] = DumpJson(g.Interpret(Case("Standard", "Meshes3D", 30 + i)));
  }
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      Generator g;
      for (int round = 0; round < 3; ++round)
        together[i] = DumpJson(g.Interpret(Case("Standard", "Meshes3D", 30 + i)));
    });
  }
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(together[i], alone[i]) << i;
  EXPECT_NE(alone[0], alone[1]);
}

TEST(GeneratorTest, NoStageNorWriterUsesTheProcessWideContext) {
  Settings bsp = Case("TileMap", "Sprites2D", 5);
  bsp.virtualMapGenerator = Section("BSP").Set("nSplits", 2);
  const std::filesystem::path glb = korvane_test::ProcessTemporaryPath("korvane_generator_test", ".glb");
  for (const Settings& s : {Case("Standard", "Meshes3D", 4), bsp}) {
    Generator g;
    const Dungeon d = g.Generate(s);
    PieceFunctionSink sink([](const PieceRecord&) {});
    g.Build(g.Interpret(d), sink);
    EXPECT_FALSE(BuiltDumpJson(d).empty());
    EXPECT_FALSE(DumpJson(d).empty());
    WriteGltf(d, glb);
  }
  std::filesystem::remove(glb);
  EXPECT_FALSE(DungeonGenerator::GenerationContext::DefaultWasCreated());
}

TEST(GeneratorTest, AMissingStageSectionIsNamed) {
  Settings s = Case("Standard", "Meshes3D", 1);
  s.interpreter.reset();
  Generator g;
  const Dungeon d = g.Generate(s);
  try {
    g.Interpret(d);
    FAIL() << "interpreted without an interpreter";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Key(), "interpreter") << e.what();
  }
}

}  // namespace
}  // namespace korvane
