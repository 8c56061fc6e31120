// BSP storey generation from a fixed seed, one storey per iteration: partition, rooms, corridors,
// rocks, entrance and exit. A shallow tree on a mid-sized map (256 x 256 floor positions, six
// splits, 64 leaves) and a deep tree on a large one (512 x 512, twelve splits, 4096 leaves), where
// the cost of carving corridors past thousands of rooms shows.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/log.h"
#include "generation/bsp_virtual_map_generator.h"

namespace {

void RunBsp(benchmark::State& state, std::int32_t size, std::int32_t splits) {
  DungeonGenerator::BSPVirtualMapGenerator generator;
  generator.nSplits = splits;
  // Keeps the corridor-narrowing and small-room warnings out of the timing and the output.
  engine::LogCapture log;
  std::int64_t rooms = 0;
  for (auto _ : state) {
    generator.InitialiseSeed(true, 12345);
    auto maps = generator.GenerateAllMaps(size, size, 1);
    rooms += static_cast<std::int64_t>(maps.front()->rooms->size());
    benchmark::DoNotOptimize(maps);
    log.Clear();
  }
  state.counters["rooms"] =
      benchmark::Counter(static_cast<double>(rooms), benchmark::Counter::kAvgIterations);
}

void BM_BspSixSplits256(benchmark::State& state) { RunBsp(state, 256, 6); }
BENCHMARK(BM_BspSixSplits256)->Unit(benchmark::kMillisecond);

void BM_BspTwelveSplits512(benchmark::State& state) { RunBsp(state, 512, 12); }
BENCHMARK(BM_BspTwelveSplits512)->Unit(benchmark::kMillisecond);

}  // namespace
