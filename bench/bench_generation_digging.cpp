// Digging generation speed: both carving strategies without rooms on a large storey, and
// digging with ten rooms on a small, a medium and a large storey (its growth from 256 to 1024
// should stay linear in the floor positions). Each iteration is one whole storey
// (dig, sparsify, open dead ends, rooms, rocks, start and end) from a fixed seed.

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

BENCHMARK(BM_RecursiveBacktrackerNoRooms)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HuntAndKillNoRooms)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiggingTenRooms)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
