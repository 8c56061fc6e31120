// The kinds' settings as one value: each kind generates and interprets as its own struct does,
// an interpreter keeps its own copy of the settings, and the BSP fractions warn once.

#include "pipeline/stage_kind_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "base/log.h"
#include "base/named_log_context.h"
#include "interpretation/section_interpreter.h"
#include "interpretation/standard_map_interpreter.h"
#include "interpretation/tile_map_interpreter.h"
#include "model/virtual_cell.h"

namespace DungeonGenerator {
namespace {

std::string Signature(const Storeys& storeys) {
  std::ostringstream out;
  for (const auto& map : storeys) {
    out << map->start.ToString() << " " << map->end.ToString() << ":";
    for (std::int32_t x = 0; x < map->Width(); ++x)
      for (std::int32_t y = 0; y < map->Height(); ++y) {
        const CellPtr cell = map->GetCell(x, y);
        for (const auto& piece : cell->instances)
          out << static_cast<int>(piece->type) << "/" << static_cast<int>(piece->dir) << ",";
        out << ";";
      }
    out << "\n";
  }
  return out.str();
}

GenerationSettings Driver() {
  GenerationSettings g;
  g.MapWidth = 5;
  g.MapHeight = 4;
  g.useSeed = true;
  g.seed = 12;
  return g;
}

DiggingVirtualMapGeneratorSettings Digging() {
  DiggingVirtualMapGeneratorSettings d;
  d.createRooms = true;
  d.sparsenessModifier = 30;
  return d;
}

BSPVirtualMapGeneratorSettings Bsp() {
  BSPVirtualMapGeneratorSettings b;
  b.nSplits = 2;
  return b;
}

TEST(StageKindSettingsTest, EachGeneratorKindGeneratesAsItsOwnStruct) {
  GenerationContext viaKind, viaStruct;
  EXPECT_EQ(Signature(GenerateStoreys(Driver(), VirtualMapGeneratorKindSettings(Digging()), viaKind).storeys),
            Signature(GenerateStoreys(Driver(), Digging(), viaStruct).storeys));
  EXPECT_EQ(Signature(GenerateStoreys(Driver(), VirtualMapGeneratorKindSettings(Bsp()), viaKind).storeys),
            Signature(GenerateStoreys(Driver(), Bsp(), viaStruct).storeys));
  EXPECT_EQ(viaKind.random().Next(1000000), viaStruct.random().Next(1000000));
}

TEST(StageKindSettingsTest, OutOfRangeFractionsWarnAboutTheNamedObjectOnce) {
  VirtualMapGeneratorKindSettings settings = Bsp();
  std::get<BSPVirtualMapGeneratorSettings>(settings).splitRange = 1.5f;
  const base::NamedLogContext context("Generator");
  base::LogCapture capture;
  ForceCommonSenseOptions(settings, &context);
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, base::LogLevel::Warning);
  EXPECT_EQ(capture.Entries()[0].context, "Generator");
  EXPECT_EQ(std::get<BSPVirtualMapGeneratorSettings>(settings).splitRange, 1.0f);
  ForceCommonSenseOptions(settings, &context);
  EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST(StageKindSettingsTest, DiggingMaximumsAreRaisedInPlace) {
  VirtualMapGeneratorKindSettings settings = Digging();
  std::get<DiggingVirtualMapGeneratorSettings>(settings).minRooms = 3;
  std::get<DiggingVirtualMapGeneratorSettings>(settings).maxRooms = 1;
  ForceCommonSenseOptions(settings);
  EXPECT_EQ(std::get<DiggingVirtualMapGeneratorSettings>(settings).maxRooms, 3);
}

// The kind's interpreter bound to a struct of the caller's, for comparison.
template <class Interpreter, class Settings>
std::string InterpretedBy(Settings& settings) {
  GenerationContext context;
  const GeneratedStoreys storeys = GenerateStoreys(Driver(), Digging(), context);
  Interpreter interpreter;
  interpreter.SetSettings(&settings);
  SettingsGenerationDriver driver(MapDimensionsType::TWO_DEE);
  return Signature(InterpretStoreys(interpreter, storeys.storeys, &driver));
}

std::string InterpretedByKind(const InterpreterKindSettings& settings) {
  GenerationContext context;
  const GeneratedStoreys storeys = GenerateStoreys(Driver(), Digging(), context);
  const std::shared_ptr<MapInterpreter> interpreter = MakeInterpreter(settings);
  SettingsGenerationDriver driver(MapDimensionsType::TWO_DEE);
  return Signature(InterpretStoreys(*interpreter, storeys.storeys, &driver));
}

TEST(StageKindSettingsTest, EachInterpreterKindInterpretsAsItsOwnInterpreter) {
  StandardMapInterpreterSettings standard;
  standard.randomOrientations = true;
  TileMapInterpreterSettings tile;
  tile.fillWithFloors = true;
  tile.useFake3DWalls = true;
  SectionMapInterpreterSettings section;
  section.drawDoors = false;
  EXPECT_EQ(InterpretedByKind(standard), InterpretedBy<StandardMapInterpreter>(standard));
  EXPECT_EQ(InterpretedByKind(tile), InterpretedBy<TileMapInterpreter>(tile));
  EXPECT_EQ(InterpretedByKind(section), InterpretedBy<SectionMapInterpreter>(section));
}

TEST(StageKindSettingsTest, TheInterpreterKeepsItsOwnCopyOfTheSettings) {
  auto settings = std::make_unique<InterpreterKindSettings>(TileMapInterpreterSettings{});
  std::get<TileMapInterpreterSettings>(*settings).drawRocks = true;
  const std::shared_ptr<MapInterpreter> interpreter = MakeInterpreter(*settings);
  settings.reset();
  const auto* tile = dynamic_cast<TileMapInterpreter*>(interpreter.get());
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->Settings().drawRocks);
}

}  // namespace
}  // namespace DungeonGenerator
