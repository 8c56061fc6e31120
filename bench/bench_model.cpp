// Map model benchmarks: filling a map with rock, and the distance walk over a dug maze.

#include <benchmark/benchmark.h>

#include <vector>

#include "model/random.h"
#include "model/virtual_map.h"

namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::DirectionType;
using DungeonGenerator::kDirections;
using DungeonGenerator::Random;
using DungeonGenerator::VirtualMap;

// A perfect maze dug depth first with an explicit stack: every floor position is reached once,
// over walls opened by CreateCorridor, so the connections form one long tree.
void CarveMaze(VirtualMap& map) {
  Random::Instance().Initialize(1234);
  map.ResetToWalls();
  std::vector<CellLocation> stack;
  const CellLocation first(1, 1);
  map.FlagCellAsVisited(first);
  stack.push_back(first);
  DirectionType open[4];
  while (!stack.empty()) {
    const CellLocation here = stack.back();
    int n = 0;
    for (DirectionType d : kDirections) {
      if (map.HasAdjacentCellInDirection(here, d) && !map.AdjacentCellInDirectionIsVisited(here, d))
        open[n++] = d;
    }
    if (n == 0) {
      stack.pop_back();
      continue;
    }
    const DirectionType d = open[Random::Instance().Next(0, n - 1)];
    const CellLocation next = map.CreateCorridor(here, d, 1, false);
    map.FlagCellAsVisited(next);
    stack.push_back(next);
  }
}

void BM_ResetToRocks(benchmark::State& state) {
  const auto side = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    VirtualMap map(side, side, 0);
    map.ResetToRocks();
    benchmark::DoNotOptimize(map.floorCells.size());
    state.PauseTiming();
    {
      VirtualMap discarded = std::move(map);  // freeing is not part of the reset
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}

void BM_ComputeCellDistances(benchmark::State& state) {
  const auto side = static_cast<std::int32_t>(state.range(0));
  VirtualMap map(side, side, 0);
  CarveMaze(map);
  for (auto _ : state) {
    map.ComputeCellDistances(CellLocation(1, 1));
    benchmark::DoNotOptimize(map.GetCell(map.end.isValid() ? map.end : map.root)->distance_from_root);
  }
  state.counters["max_distance"] = map.GetMaximumDistance();
  state.SetItemsProcessed(state.iterations() * side * side);
}

BENCHMARK(BM_ResetToRocks)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeCellDistances)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
