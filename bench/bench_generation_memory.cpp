// Peak heap memory of one whole digging storey of 512 x 512 floor positions (RecursiveBacktracker,
// no rooms), counted by the allocator: this program replaces the global operator new and delete
// to keep the bytes in use and their peak, and counts the storey's large arrays, which are mapped
// on their own, through their allocator's observer. The counter is the peak above what was in use
// before.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "generation/digging_virtual_map_generator.h"
#include "model/large_array_allocator.h"

namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void Add(std::size_t bytes) {
  const std::size_t now = inUse.fetch_add(bytes) + bytes;
  std::size_t seen = peak.load();
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
}

void Count(void* p) {
  if (p != nullptr) Add(malloc_usable_size(p));
}

void CountMapping(std::ptrdiff_t bytes) {
  if (bytes >= 0)
    Add(static_cast<std::size_t>(bytes));
  else
    inUse.fetch_sub(static_cast<std::size_t>(-bytes));
}

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  Count(p);
  return p;
}

void Release(void* p) {
  if (p == nullptr) return;
  inUse.fetch_sub(malloc_usable_size(p));
  std::free(p);
}

void BM_PeakMemoryDigging512(benchmark::State& state) {
  const auto side = static_cast<std::int32_t>(state.range(0));
  DungeonGenerator::large_arrays::mappingObserver = &CountMapping;
  DungeonGenerator::DiggingVirtualMapGenerator g;
  g.algorithmChoice = DungeonGenerator::DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker;
  g.directionChangeModifier = 30;
  std::size_t worst = 0;
  for (auto _ : state) {
    const std::size_t before = inUse.load();
    peak.store(before);
    g.InitialiseSeed(true, 7);
    auto maps = g.GenerateAllMaps(side, side, 1);
    benchmark::DoNotOptimize(maps.front()->end);
    worst = std::max(worst, peak.load() - before);
  }
  state.counters["peak_heap_MB"] = static_cast<double>(worst) / (1024.0 * 1024.0);
}

BENCHMARK(BM_PeakMemoryDigging512)->Arg(512)->Unit(benchmark::kMillisecond);

// The same for a 1024 x 1024 storey thinned, reopened and given ten rooms of 2 to 5 a side.
void BM_PeakMemoryDiggingTenRooms(benchmark::State& state) {
  const auto side = static_cast<std::int32_t>(state.range(0));
  DungeonGenerator::large_arrays::mappingObserver = &CountMapping;
  DungeonGenerator::DiggingVirtualMapGenerator g;
  g.algorithmChoice = DungeonGenerator::DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker;
  g.directionChangeModifier = 30;
  g.sparsenessModifier = 30;
  g.openDeadEndModifier = 30;
  g.createRooms = true;
  g.minRooms = g.maxRooms = 10;
  g.minRoomWidth = g.minRoomHeight = 2;
  g.maxRoomWidth = g.maxRoomHeight = 5;
  g.doorsDensityModifier = 30;
  std::size_t worst = 0;
  for (auto _ : state) {
    const std::size_t before = inUse.load();
    peak.store(before);
    g.InitialiseSeed(true, 12345);
    auto maps = g.GenerateAllMaps(side, side, 1);
    benchmark::DoNotOptimize(maps.front()->end);
    worst = std::max(worst, peak.load() - before);
  }
  state.counters["peak_heap_MB"] = static_cast<double>(worst) / (1024.0 * 1024.0);
}

BENCHMARK(BM_PeakMemoryDiggingTenRooms)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  void* p = std::malloc(size == 0 ? 1 : size);
  Count(p);
  return p;
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
