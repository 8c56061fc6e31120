// BSP storey generation at 256 x 256 floor positions with six splits (64 leaves): partition,
// rooms, corridors, rocks, entrance and exit, one storey per iteration from a fixed seed.

#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "generation/bsp_virtual_map_generator.h"

namespace {

void BM_BspSixSplits256(benchmark::State& state) {
  DungeonGenerator::BSPVirtualMapGenerator generator;
  generator.nSplits = 6;
  // Keeps the corridor-narrowing and small-room warnings out of the timing and the output.
  engine::LogCapture log;
  std::int64_t rooms = 0;
  for (auto _ : state) {
    generator.InitialiseSeed(true, 12345);
    auto maps = generator.GenerateAllMaps(256, 256, 1);
    rooms += static_cast<std::int64_t>(maps.front()->rooms->size());
    benchmark::DoNotOptimize(maps);
    log.Clear();
  }
  state.counters["rooms"] =
      benchmark::Counter(static_cast<double>(rooms), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BspSixSplits256)->Unit(benchmark::kMillisecond);

}  // namespace
