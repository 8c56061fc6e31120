// How digging time grows with the map: one iteration generates sixteen 256 x 256 storeys and one
// 1024 x 1024 storey (sixteen times the floor positions) with the same settings, thinned, reopened
// and given ten rooms of 2 to 5 a side, for each carving strategy. The ratio counter is the time
// of the large storey over the mean time of a small one, both measured in this iteration, so a
// change of machine load between them skews it little; linear growth gives 16. ratio_fastest is
// the fastest iteration's large storey over the fastest iteration's mean small one, which other
// programs on the machine disturb less. Each storey's time covers its generation and its release,
// and is this thread's processor time (the kernel's share included), so that time the thread
// spends waiting while other programs run on its core does not count.
//
// Run it pinned to one core with repetitions for a ratio that can be trusted, e.g.
//   taskset -c 2 bench_generation_digging_growth --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "generation/digging_virtual_map_generator.h"

namespace {

using DungeonGenerator::DiggingMapGeneratorAlgorithmChoice;
using DungeonGenerator::DiggingVirtualMapGenerator;

constexpr std::int32_t kSmallSide = 256;
constexpr std::int32_t kLargeSide = 1024;
constexpr int kSmallPerLarge = 16;

DiggingVirtualMapGenerator MakeGenerator(DiggingMapGeneratorAlgorithmChoice choice) {
  DiggingVirtualMapGenerator g;
  g.algorithmChoice = choice;
  g.directionChangeModifier = 30;
  g.sparsenessModifier = 30;
  g.openDeadEndModifier = 30;
  g.minimumDistanceBetweenStartAndEnd = 50;
  g.createRooms = true;
  g.minRooms = 10;
  g.maxRooms = 10;
  g.minRoomWidth = 2;
  g.maxRoomWidth = 5;
  g.minRoomHeight = 2;
  g.maxRoomHeight = 5;
  g.doorsDensityModifier = 30;
  return g;
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor seconds for one storey of side x side from a fixed seed, released before the clock
// stops.
double StoreySeconds(DiggingVirtualMapGenerator& g, std::int32_t side) {
  const double t0 = ThreadSeconds();
  {
    g.InitialiseSeed(true, 12345);
    auto maps = g.GenerateAllMaps(side, side, 1);
    benchmark::DoNotOptimize(maps.front()->end);
  }
  return ThreadSeconds() - t0;
}

void RunGrowth(benchmark::State& state, DiggingMapGeneratorAlgorithmChoice choice) {
  DiggingVirtualMapGenerator g = MakeGenerator(choice);
  double small = 0.0;
  double large = 0.0;
  double fastestSmall = 1e9;
  double fastestLarge = 1e9;
  for (auto _ : state) {
    double smallNow = 0.0;
    for (int i = 0; i < kSmallPerLarge; ++i) smallNow += StoreySeconds(g, kSmallSide);
    const double largeNow = StoreySeconds(g, kLargeSide);
    state.SetIterationTime(smallNow + largeNow);
    small += smallNow / kSmallPerLarge;
    large += largeNow;
    fastestSmall = std::min(fastestSmall, smallNow / kSmallPerLarge);
    fastestLarge = std::min(fastestLarge, largeNow);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["ms_256"] = small / n * 1000.0;
  state.counters["ms_1024"] = large / n * 1000.0;
  state.counters["ratio"] = large / small;
  state.counters["ratio_fastest"] = fastestLarge / fastestSmall;
}

void BM_GrowthRecursiveBacktracker(benchmark::State& state) {
  RunGrowth(state, DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker);
}
void BM_GrowthHuntAndKill(benchmark::State& state) {
  RunGrowth(state, DiggingMapGeneratorAlgorithmChoice::HuntAndKill);
}

BENCHMARK(BM_GrowthRecursiveBacktracker)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthHuntAndKill)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
