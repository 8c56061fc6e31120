// The library as a user runs it: throughput of generations on 1 and 8 threads at once, and what
// Build(Generate(s)) costs against one pass of the pipeline.
//
// BM_SeedsPerSecond/size:N/threads:T generates one dungeon of N x N floor positions per iteration
// on each of T threads, every thread with a korvane::Generator and seeds of its own; items_per_second is the
// seeds per second of all threads together (wall time), so the ratio of threads:8 to threads:1 at the same
// size is the speed-up (the aim: at least 6 on a machine with 8 free cores).
//
// BM_OnePass/size:N is one pass of the pipeline from the settings to the placed pieces, as the
// tool's built dump runs it; BM_BuildOfGenerate/size:N is a generator's Generate followed by Build
// of that dungeon to a counting sink. Their ratio is what the second stage costs beyond the first
// pass (the aim: at most 1.1, that is Build continues the dungeon instead of generating again).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "apps/korvane/driver_generation.h"
#include "apps/korvane/settings_file.h"
#include "korvane/korvane.h"

namespace {

korvane::Settings Settings(std::int32_t size, std::int32_t seed) {
  korvane::Settings s;
  s.generator.MapWidth = size;
  s.generator.MapHeight = size;
  s.generator.seed = seed;
  s.generator.useSeed = true;
  s.generator.mapDimensionsType = korvane::MapDimensions::ThreeDee;
  s.virtualMapGenerator = korvane::Section("Digging")
                              .Set("createRooms", true)
                              .Set("minRooms", 4)
                              .Set("maxRooms", 10)
                              .Set("sparsenessModifier", 30)
                              .Set("openDeadEndModifier", 20)
                              .Set("doorsDensityModifier", 30);
  s.interpreter = korvane::Section("Standard")
                      .Set("drawDoors", true)
                      .Set("useDirectionalFloors", true)
                      .Set("addCeilingToCorridors", true)
                      .Set("addCeilingToRooms", true);
  s.physicalMap = korvane::Section("Meshes3D").Set("createEntranceAndExit", true);
  return s;
}

void BM_SeedsPerSecond(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  korvane::Settings settings = Settings(size, 0);
  // Every thread its own generator and run of seeds.
  korvane::Generator generator;
  std::int32_t seed = 100000 * state.thread_index();
  for (auto _ : state) {
    settings.generator.seed = ++seed;
    const korvane::Dungeon dungeon = generator.Generate(settings);
    benchmark::DoNotOptimize(dungeon.Seed());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeedsPerSecond)
    ->ArgName("size")
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_OnePass(benchmark::State& state) {
  const korvane::Settings settings = Settings(static_cast<std::int32_t>(state.range(0)), 7);
  const std::string json = settings.ToJson();
  std::size_t pieces = 0;
  for (auto _ : state) {
    korvane_tool::ToolSettings tool = korvane_tool::ParseSettings(json, "bench");
    korvane_tool::RunDriverGeneration(
        tool, nullptr,
        [&](const korvane_tool::BuiltMap& built, const korvane_tool::VirtualGenerationResult&) {
          pieces = built.pieces.size();
        });
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_OnePass)->ArgName("size")->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_BuildOfGenerate(benchmark::State& state) {
  const korvane::Settings settings = Settings(static_cast<std::int32_t>(state.range(0)), 7);
  std::size_t pieces = 0;
  korvane::PieceFunctionSink count([&](const korvane::PieceRecord&) { ++pieces; });
  korvane::Generator generator;
  for (auto _ : state) {
    pieces = 0;
    generator.Build(generator.Generate(settings), count);
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_BuildOfGenerate)->ArgName("size")->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace
