// Room placement in dug mazes: ten rooms of 2 to 6 floor positions a side placed into a maze
// that is dug, thinned and reopened outside the timing, and the best-corner search on its own.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/log.h"
#include "generation/digging_room_generator.h"
#include "generation/digging_virtual_map_generator.h"
#include "generation/room_placement_search.h"
#include "model/random.h"

namespace {

using DungeonGenerator::DiggingRoomGenerator;
using DungeonGenerator::DiggingVirtualMapGenerator;
using DungeonGenerator::VirtualMap;

// A maze as the digging generator leaves it before rooms, from a fixed seed.
std::unique_ptr<VirtualMap> DugMaze(std::int32_t size) {
  DiggingVirtualMapGenerator digger;
  digger.sparsenessModifier = 30;
  digger.openDeadEndModifier = 20;
  digger.directionChangeModifier = 30;
  digger.InitialiseSeed(true, 4242);
  auto map = std::make_unique<VirtualMap>(size, size, 0);
  digger.GenerateWithAlgorithm(*map, nullptr);
  return map;
}

void BM_TenRoomsIntoDugMaze(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  engine::LogCapture log;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<VirtualMap> map = DugMaze(size);
    DiggingRoomGenerator rooms;
    rooms.SetParameters(10, 10, 2, 6, 2, 6, false, 20);
    DungeonGenerator::Random::Instance().Initialize(99);
    state.ResumeTiming();
    rooms.CreateRooms(*map);
    benchmark::DoNotOptimize(map->rooms);
    state.PauseTiming();
    map.reset();
    log.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TenRoomsIntoDugMaze)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// As many 2 x 2 rooms as tile the map, and four times that many: every later room covers
// earlier ones. Each room costs about the same however many came before.
void BM_ManyRoomsIntoDugMaze(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  const auto rooms = static_cast<std::int32_t>(state.range(1));
  engine::LogCapture log;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<VirtualMap> map = DugMaze(size);
    DiggingRoomGenerator generator;
    generator.SetParameters(rooms, rooms, 2, 2, 2, 2, false, 30);
    DungeonGenerator::Random::Instance().Initialize(99);
    state.ResumeTiming();
    generator.CreateRooms(*map);
    benchmark::DoNotOptimize(map->rooms);
    state.PauseTiming();
    map.reset();
    log.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rooms);
}
BENCHMARK(BM_ManyRoomsIntoDugMaze)
    ->Args({64, 1024})
    ->Args({64, 4096})
    ->Args({256, 16384})
    ->Unit(benchmark::kMillisecond);

void BM_BestCornersSixBySix(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  std::unique_ptr<VirtualMap> map = DugMaze(size);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DungeonGenerator::FindBestRoomCorners(*map, 6, 6, false));
  }
}
BENCHMARK(BM_BestCornersSixBySix)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
