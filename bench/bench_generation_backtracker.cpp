// Our digging beside its lower bound: a bare recursive backtracker on a byte grid of the same
// size ((2W + 1) x (2H + 1) bytes, std::mt19937, an explicit stack), and the whole digging storey
// of the generator (RecursiveBacktracker, no rooms: dig, rocks, entrance, exit, distances) at
// 512 x 512 floor positions. The ratio counter is our time over the bare backtracker's, both
// measured in this process.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "generation/digging_virtual_map_generator.h"

namespace {

// One maze of w x h floor positions: 1 marks a dug floor position or an opened passage.
std::size_t BareBacktracker(std::int32_t w, std::int32_t h, std::uint32_t seed) {
  const std::int32_t gw = 2 * w + 1;
  const std::int32_t gh = 2 * h + 1;
  std::vector<std::uint8_t> grid(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), 0);
  std::mt19937 random(seed);
  std::vector<std::int32_t> stack;
  stack.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const auto at = [gh](std::int32_t x, std::int32_t y) { return static_cast<std::size_t>(x) * gh + y; };
  grid[at(1, 1)] = 1;
  stack.push_back(static_cast<std::int32_t>(at(1, 1)));
  static constexpr std::int32_t kDx[4] = {0, 2, 0, -2};
  static constexpr std::int32_t kDy[4] = {2, 0, -2, 0};
  std::size_t dug = 1;
  while (!stack.empty()) {
    const std::int32_t here = stack.back();
    const std::int32_t x = here / gh;
    const std::int32_t y = here % gh;
    int open[4];
    int n = 0;
    for (int d = 0; d < 4; ++d) {
      const std::int32_t nx = x + kDx[d];
      const std::int32_t ny = y + kDy[d];
      if (nx > 0 && ny > 0 && nx < gw && ny < gh && grid[at(nx, ny)] == 0) open[n++] = d;
    }
    if (n == 0) {
      stack.pop_back();
      continue;
    }
    const int d = open[std::uniform_int_distribution<int>(0, n - 1)(random)];
    grid[at(x + kDx[d] / 2, y + kDy[d] / 2)] = 1;
    grid[at(x + kDx[d], y + kDy[d])] = 1;
    stack.push_back(static_cast<std::int32_t>(at(x + kDx[d], y + kDy[d])));
    ++dug;
  }
  return dug;
}

double SecondsOf(const std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The fastest of a few runs, in seconds.
double BareSeconds(std::int32_t side) {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BareBacktracker(side, side, 12345u + static_cast<std::uint32_t>(run)));
    best = std::min(best, SecondsOf(std::chrono::steady_clock::now() - t0));
  }
  return best;
}

void BM_BareBacktracker(benchmark::State& state) {
  const auto side = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(BareBacktracker(side, side, 12345u));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(side) * side);
}

void BM_DiggingBesideBareBacktracker(benchmark::State& state) {
  const auto side = static_cast<std::int32_t>(state.range(0));
  const double bare = BareSeconds(side);
  DungeonGenerator::DiggingVirtualMapGenerator g;
  g.algorithmChoice = DungeonGenerator::DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker;
  g.directionChangeModifier = 30;
  double ours = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    g.InitialiseSeed(true, 7);
    auto maps = g.GenerateAllMaps(side, side, 1);
    benchmark::DoNotOptimize(maps.front()->end);
    ours += SecondsOf(std::chrono::steady_clock::now() - t0);
    state.PauseTiming();
    maps.clear();  // freeing is timed by neither
    state.ResumeTiming();
  }
  const double perIteration = ours / static_cast<double>(state.iterations());
  state.counters["bare_ms"] = bare * 1000.0;
  state.counters["ratio_to_bare"] = perIteration / bare;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(side) * side);
}

BENCHMARK(BM_BareBacktracker)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiggingBesideBareBacktracker)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace
