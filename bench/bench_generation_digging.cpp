// Digging generation speed: both carving strategies without rooms on a large storey, and
// both with ten rooms from a medium to the largest storey (the growth from 256 to 1024 should
// stay near linear in the floor positions: at most 18 times the time for 16 times the floors). Each iteration
// is one whole storey (dig, sparsify, open dead ends, rooms, rocks, start and end) from a fixed seed.

#include <benchmark/benchmark.h>

#include "generation/digging_virtual_map_generator.h"

namespace {

using DungeonGenerator::DiggingMapGeneratorAlgorithmChoice;
using DungeonGenerator::DiggingVirtualMapGenerator;

DiggingVirtualMapGenerator MakeGenerator(DiggingMapGeneratorAlgorithmChoice choice, bool rooms) {
  DiggingVirtualMapGenerator g;
  g.algorithmChoice = choice;
  g.directionChangeModifier = 30;
  g.sparsenessModifier = 30;
  g.openDeadEndModifier = 30;
  g.minimumDistanceBetweenStartAndEnd = 50;
  if (rooms) {
    g.createRooms = true;
    g.minRooms = 10;
    g.maxRooms = 10;
    g.minRoomWidth = 2;
    g.maxRoomWidth = 5;
    g.minRoomHeight = 2;
    g.maxRoomHeight = 5;
    g.doorsDensityModifier = 30;
  }
  return g;
}

void RunStorey(benchmark::State& state, DiggingMapGeneratorAlgorithmChoice choice, bool rooms) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  DiggingVirtualMapGenerator g = MakeGenerator(choice, rooms);
  for (auto _ : state) {
    g.InitialiseSeed(true, 12345);
    auto maps = g.GenerateAllMaps(size, size, 1);
    benchmark::DoNotOptimize(maps.front()->end);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(size) * size);
}

void BM_RecursiveBacktrackerNoRooms(benchmark::State& state) {
  RunStorey(state, DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker, false);
}
void BM_HuntAndKillNoRooms(benchmark::State& state) {
  RunStorey(state, DiggingMapGeneratorAlgorithmChoice::HuntAndKill, false);
}
void BM_DiggingTenRooms(benchmark::State& state) {
  RunStorey(state, DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker, true);
}
void BM_HuntAndKillTenRooms(benchmark::State& state) {
  RunStorey(state, DiggingMapGeneratorAlgorithmChoice::HuntAndKill, true);
}

BENCHMARK(BM_RecursiveBacktrackerNoRooms)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HuntAndKillNoRooms)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiggingTenRooms)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HuntAndKillTenRooms)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
// The largest storeys a settings file may ask for, once each (about 8 and 20 s, 1.6 GB).
BENCHMARK(BM_DiggingTenRooms)->Arg(2048)->Arg(4096)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HuntAndKillTenRooms)->Arg(2048)->Arg(4096)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
