// Interpretation of one 256 x 256 storey: the standard interpreter (3D, directional floors,
// ceilings, doors, random orientations) rewrites every cell of a dug storey with ten rooms. The
// storey is generated afresh, untimed, before each pass.

#include <benchmark/benchmark.h>

#include "components/generator_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "engine/log.h"
#include "generation/digging_virtual_map_generator.h"
#include "interpretation/standard_map_interpreter.h"

namespace {

using namespace DungeonGenerator;

void BM_InterpretStorey256(benchmark::State& state) {
  const auto side = static_cast<std::int32_t>(state.range(0));
  DiggingVirtualMapGenerator g;
  g.directionChangeModifier = 30;
  g.createRooms = true;
  g.minRooms = 10;
  g.maxRooms = 10;
  g.maxRoomWidth = 5;
  g.maxRoomHeight = 5;
  g.doorsDensityModifier = 30;
  GeneratorBehaviour driver;
  driver.mapDimensionsType = MapDimensionsType::THREE_DEE;
  StandardMapInterpreterBehaviour settings;
  settings.useDirectionalFloors = true;
  settings.addCeilingToCorridors = true;
  settings.addCeilingToRooms = true;
  settings.drawDoors = true;
  settings.randomOrientations = true;
  engine::LogCapture log;
  for (auto _ : state) {
    state.PauseTiming();
    g.InitialiseSeed(true, 12345);
    auto maps = g.GenerateAllMaps(side, side, 1);
    auto interpreter = settings.Generate();
    interpreter->Initialise(maps, nullptr, &driver);
    state.ResumeTiming();
    interpreter->ReadMaps(maps);
    benchmark::DoNotOptimize(maps.front()->GetCell(1, 1)->Type());
    state.PauseTiming();
    maps.clear();
    log.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(2 * side + 1) * (2 * side + 1));
}

BENCHMARK(BM_InterpretStorey256)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
