// The pipeline's stages over plain settings: the virtual stage gives what a generator set field
// by field gives, the generator values land in the context, and interpretation continues the
// source where the virtual stage left it, also on copies of the storeys in another context.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "generation/digging_virtual_map_generator.h"
#include "interpretation/standard_map_interpreter.h"
#include "interpretation/standard_map_interpreter_settings.h"
#include "model/generation_context.h"
#include "model/virtual_cell.h"
#include "pipeline/generation_pipeline.h"

namespace DungeonGenerator {
namespace {

// Every piece of every position, the rooms, the entrance and the exit.
std::string Signature(const Storeys& storeys) {
  std::ostringstream out;
  for (const auto& map : storeys) {
    out << map->storey_number << " " << map->start.ToString() << " " << map->end.ToString() << ":";
    for (std::int32_t x = 0; x < map->Width(); ++x)
      for (std::int32_t y = 0; y < map->Height(); ++y) {
        const CellPtr cell = map->GetCell(x, y);
        for (const auto& piece : cell->instances)
          out << static_cast<int>(piece->type) << "/" << static_cast<int>(piece->dir) << ",";
        out << ";";
      }
    if (map->rooms) out << " rooms " << map->rooms->size();
    out << "\n";
  }
  return out.str();
}

GenerationSettings Driver(std::int32_t seed) {
  GenerationSettings g;
  g.MapWidth = 6;
  g.MapHeight = 5;
  g.numberOfStoreys = 2;
  g.multiStorey = true;
  g.useSeed = true;
  g.seed = seed;
  return g;
}

DiggingVirtualMapGeneratorSettings Digging() {
  DiggingVirtualMapGeneratorSettings d;
  d.createRooms = true;
  d.minRooms = 2;
  d.maxRooms = 1;  // raised to 2 by the common sense of the stage
  d.sparsenessModifier = 20;
  d.directionChangeModifier = 50;
  return d;
}

StandardMapInterpreterSettings Interpretation() {
  StandardMapInterpreterSettings s;
  s.randomOrientations = true;
  s.useDirectionalFloors = true;
  s.drawDoors = true;
  return s;
}

TEST(GenerationPipelineTest, PlainSettingsGiveWhatTheGeneratorSetByFieldGives) {
  GenerationContext context;
  const GeneratedStoreys staged = GenerateStoreys(Driver(41), Digging(), context);
  EXPECT_EQ(staged.seed, 41u);
  EXPECT_EQ(context.seed(), 41);
  EXPECT_TRUE(context.multiStorey());
  EXPECT_EQ(context.numberOfStoreys(), 2);

  GenerationContext other;
  DiggingVirtualMapGenerator generator;
  generator.createRooms = true;
  generator.minRooms = 2;
  generator.maxRooms = 2;
  generator.sparsenessModifier = 20;
  generator.directionChangeModifier = 50;
  generator.InitialiseSeed(true, 41, other);
  EXPECT_EQ(Signature(staged.storeys), Signature(generator.GenerateAllMaps(6, 5, 2, other)));
}

TEST(GenerationPipelineTest, InterpretationContinuesOnACopyInAnotherContext) {
  GenerationContext context;
  const GeneratedStoreys staged = GenerateStoreys(Driver(7), Digging(), context);
  const std::string virtualStoreys = Signature(staged.storeys);

  // The copies and a context that stands where the virtual stage left the source.
  GenerationContext resumed;
  resumed.CopyStateFrom(context);
  Storeys copies;
  for (const auto& map : staged.storeys) copies.push_back(map->CopyInto(resumed));
  EXPECT_EQ(&copies.front()->context(), &resumed);
  EXPECT_EQ(Signature(copies), virtualStoreys);

  StandardMapInterpreterSettings settings = Interpretation();
  SettingsGenerationDriver driver(MapDimensionsType::TWO_DEE);
  StandardMapInterpreter onCopies;
  onCopies.SetSettings(&settings);
  InterpretStoreys(onCopies, copies, &driver);
  // The originals are untouched by the copies' interpretation.
  EXPECT_EQ(Signature(staged.storeys), virtualStoreys);

  StandardMapInterpreter inPlace;
  inPlace.SetSettings(&settings);
  const Storeys& interpreted = InterpretStoreys(inPlace, staged.storeys, &driver);
  EXPECT_EQ(inPlace.interpretedMaps, staged.storeys);
  EXPECT_NE(Signature(interpreted), virtualStoreys);
  EXPECT_EQ(Signature(copies), Signature(interpreted));
  // Both sources took the same draws.
  EXPECT_EQ(resumed.random().Next(1000000), context.random().Next(1000000));
}

}  // namespace
}  // namespace DungeonGenerator
