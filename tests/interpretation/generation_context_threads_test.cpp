// Two generations, each in a generation context of its own, run at the same time on two threads
// and give exactly what each gives alone: the storeys, the interpreted pieces, what is handed to
// the physical map, the seed used and every log line (captured per thread).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "generation/bsp_virtual_map_generator.h"
#include "generation/digging_virtual_map_generator.h"
#include "interpretation/standard_map_interpreter.h"
#include "interpretation/standard_map_interpreter_settings.h"
#include "interpretation/tile_map_interpreter.h"
#include "interpretation/tile_map_interpreter_settings.h"
#include "model/generation_context.h"
#include "tests/interpretation/interpretation_test_support.h"

namespace DungeonGenerator {
namespace {

using interpretation_test::Maps;
using interpretation_test::RecordingPieceBuilder;
using interpretation_test::TestDriver;

// A fresh interpreter of one kind with a copy of the settings of its own (an interpreter may
// change its settings), which live as long as the interpreter.
using MakeInterpreter = std::function<std::shared_ptr<MapInterpreter>()>;

template <class I, class S>
MakeInterpreter InterpreterWith(const S& settings) {
  return [settings] {
    struct Bound {
      S settings;
      I interpreter;
    };
    auto bound = std::make_shared<Bound>();
    bound->settings = settings;
    bound->interpreter.SetSettings(&bound->settings);
    return std::shared_ptr<MapInterpreter>(bound, &bound->interpreter);
  };
}

// Everything observable of one storey: every cell's pieces in order, its connections, the
// distances, the rooms, the entrance and the exit.
void WriteStorey(std::ostream& out, const VirtualMap& map) {
  out << "storey " << map.storey_number << " " << map.start.ToString() << " " << map.end.ToString() << "\n";
  for (std::int32_t x = 0; x < map.Width(); ++x) {
    for (std::int32_t y = 0; y < map.Height(); ++y) {
      const VirtualCell& cell = *map.GetCell(x, y);
      for (const auto& piece : cell.instances)
        out << static_cast<int>(piece->type) << "/" << static_cast<int>(piece->dir) << " ";
      out << "d" << cell.distance_from_root << " c";
      for (CellLocation l : *cell.connectedCells) out << l.ToString();
      out << ";";
    }
    out << "\n";
  }
  if (map.rooms)
    for (const auto& room : *map.rooms)
      out << "room " << room->leftCorner.ToString() << " " << room->Width << "x" << room->Height << "\n";
}

struct GenerationRun {
  std::function<std::shared_ptr<VirtualMapGenerator>()> makeGenerator;
  MakeInterpreter makeInterpreter;
  std::int32_t width;
  std::int32_t height;
  std::int32_t storeys;
};

// One whole generation in its own context: seeding, the storeys, interpretation and the pieces
// handed to the physical map, written as text.
std::string Generate(const GenerationRun& run, std::int32_t seed) {
  GenerationContext context;
  base::LogCapture capture;
  context.seed() = seed;
  context.multiStorey() = run.storeys > 1;
  context.numberOfStoreys() = run.storeys;
  std::shared_ptr<VirtualMapGenerator> generator = run.makeGenerator();
  generator->minimumDistanceBetweenStartAndEnd = 40;
  const std::uint32_t used = generator->InitialiseSeed(true, seed, context);
  const Maps maps = generator->GenerateAllMaps(run.width, run.height, run.storeys, context);

  TestDriver driver;
  driver.mapDimensionsType = MapDimensionsType::THREE_DEE;
  RecordingPieceBuilder physical;
  std::shared_ptr<MapInterpreter> interpreter = run.makeInterpreter();
  interpreter->Initialise(maps, &physical, &driver);
  interpreter->ReadMaps(maps);
  interpreter->BuildMaps(maps);

  std::ostringstream out;
  out << "seed " << used << "\n";
  for (const auto& map : maps) WriteStorey(out, *map);
  for (const auto& piece : physical.pieces)
    out << piece.map->storey_number << " " << piece.at.x << "," << piece.at.y << " "
        << static_cast<int>(piece.type) << "/" << static_cast<int>(piece.dir) << "\n";
  for (const base::LogEntry& entry : capture.Entries())
    out << base::LogLevelName(entry.level) << " " << entry.text << "\n";
  return out.str();
}

MakeInterpreter StandardKind() {
  StandardMapInterpreterSettings settings;
  settings.randomOrientations = true;
  settings.drawDoors = true;
  settings.addCeilingToCorridors = true;
  settings.addCeilingToRooms = true;
  settings.useDirectionalFloors = true;
  return InterpreterWith<StandardMapInterpreter>(settings);
}

MakeInterpreter TileMapKind() {
  TileMapInterpreterSettings settings;
  settings.randomOrientations = true;
  settings.useFake3DWalls = true;
  return InterpreterWith<TileMapInterpreter>(settings);
}

GenerationRun DiggingWithRooms() {
  return {[] {
            auto g = std::make_shared<DiggingVirtualMapGenerator>();
            g->directionChangeModifier = 40;
            g->sparsenessModifier = 30;
            g->openDeadEndModifier = 40;
            g->createRooms = true;
            g->minRooms = 2;
            g->maxRooms = 5;
            g->maxRoomWidth = 4;
            g->maxRoomHeight = 3;
            g->doorsDensityModifier = 50;
            return g;
          },
          StandardKind(), 24, 18, 3};
}

GenerationRun Bsp() {
  return {[] {
            auto g = std::make_shared<BSPVirtualMapGenerator>();
            g->nSplits = 4;
            return g;
          },
          TileMapKind(), 30, 22, 2};
}

TEST(GenerationContextThreads, TwoGenerationsAtOnceGiveWhatEachGivesAlone) {
  const GenerationRun first = DiggingWithRooms();
  const GenerationRun second = Bsp();
  const std::string firstAlone = Generate(first, 11);
  const std::string secondAlone = Generate(second, 29);
  // Different seeds and kinds, and a generation that logged and drew: a mix-up would show.
  ASSERT_NE(firstAlone, secondAlone);
  ASSERT_NE(firstAlone, Generate(first, 12));

  for (int round = 0; round < 20; ++round) {
    std::string firstResult;
    std::string secondResult;
    std::thread a([&] { firstResult = Generate(first, 11); });
    std::thread b([&] { secondResult = Generate(second, 29); });
    a.join();
    b.join();
    EXPECT_EQ(firstResult, firstAlone) << "round " << round;
    EXPECT_EQ(secondResult, secondAlone) << "round " << round;
  }
}

TEST(GenerationContextThreads, AContextOfItsOwnLeavesTheDefaultSourceAlone) {
  Random::Instance().Initialize(5);
  const std::int32_t expected = [] {
    MersenneTwister twister(5);
    return twister.Next(0, 1000000);
  }();
  Generate(DiggingWithRooms(), 3);
  EXPECT_EQ(Random::Instance().Next(0, 1000000), expected);
}

TEST(GenerationContextThreads, TheDefaultContextIsTheProcessWideState) {
  GenerationContext& context = GenerationContext::Default();
  EXPECT_TRUE(context.IsDefault());
  EXPECT_EQ(&context.random(), &Random::Instance());
  EXPECT_EQ(&context.oneDoorPerCorridor(), &VirtualMap::ONE_DOOR_PER_CORRIDOR);
  EXPECT_EQ(&context.multiStorey(), &GeneratorValues::multiStorey);
  VirtualMap map(2, 2, 0);
  EXPECT_EQ(&map.context(), &context);
  GenerationContext own;
  EXPECT_FALSE(own.IsDefault());
  EXPECT_NE(&own.random(), &Random::Instance());
  EXPECT_TRUE(own.oneDoorPerCorridor());
}

}  // namespace
}  // namespace DungeonGenerator
