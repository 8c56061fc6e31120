// What the metrics add to a batch seed: measuring a dungeon against generating it, on the same
// settings (a 64 x 64 dug maze with rooms and a 256 x 256 one). Report the ratio of the two.

#include <benchmark/benchmark.h>

#include "korvane/korvane.h"

namespace {

korvane::Settings Maze(std::int32_t side) {
  korvane::Settings s;
  s.generator.MapWidth = side;
  s.generator.MapHeight = side;
  s.generator.seed = 11;
  s.generator.useSeed = true;
  s.virtualMapGenerator = korvane::Section("Digging")
                              .Set("createStartAndEnd", true)
                              .Set("createRooms", true)
                              .Set("minRooms", 4)
                              .Set("maxRooms", 8)
                              .Set("sparsenessModifier", 30)
                              .Set("openDeadEndModifier", 20);
  return s;
}

void BM_Generate(benchmark::State& state) {
  const korvane::Settings s = Maze(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(korvane::Generate(s));
}

void BM_MeasureDungeon(benchmark::State& state) {
  const korvane::Dungeon d = korvane::Generate(Maze(static_cast<std::int32_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(korvane::MeasureDungeon(d));
}

BENCHMARK(BM_Generate)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureDungeon)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
