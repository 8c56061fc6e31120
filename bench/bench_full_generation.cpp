// Full generation through the driver into a headless scene: the virtual maps, the standard
// interpreter and the mesh-block renderer with its built-in assets. Each iteration is one
// Generate(), which also destroys the previous dungeon. The counters report the scene objects
// that one generation built and the time per generation.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "components/digging_virtual_map_generator_behaviour.h"
#include "components/generator_behaviour.h"
#include "components/meshes_3d_physical_map_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "engine/headless/headless_app.h"
#include "engine/log.h"
#include "generation/map_dimensions_type.h"
#include "physical/default_assets.h"

namespace {

using namespace DungeonGenerator;

struct Rig {
  engine::HeadlessApp app;
  GeneratorBehaviour* driver = nullptr;

  Rig(std::int32_t size, std::int32_t storeys, bool rooms) {
    RegisterDefaultAssets();
    engine::GameObject& object = app.scene().CreateObject("Dungeon");
    driver = &object.AddComponent<GeneratorBehaviour>();
    driver->MapWidth = size;
    driver->MapHeight = size;
    driver->numberOfStoreys = storeys;
    driver->multiStorey = storeys > 1;
    driver->useSeed = true;
    driver->seed = 2024;
    driver->mapDimensionsType = MapDimensionsType::THREE_DEE;

    auto& digging = object.AddComponent<DiggingVirtualMapGeneratorBehaviour>();
    digging.createStartAndEnd = true;
    digging.sparsenessModifier = 30;
    digging.openDeadEndModifier = 20;
    digging.directionChangeModifier = 30;
    digging.createRooms = rooms;
    digging.minRooms = 4;
    digging.maxRooms = 10;
    digging.minRoomWidth = 2;
    digging.maxRoomWidth = 5;
    digging.minRoomHeight = 2;
    digging.maxRoomHeight = 5;
    digging.doorsDensityModifier = 30;

    auto& interpreter = object.AddComponent<StandardMapInterpreterBehaviour>();
    interpreter.drawDoors = true;
    interpreter.drawWallCorners = true;
    interpreter.useDirectionalFloors = true;
    interpreter.usePerimeter = true;
    interpreter.addCeilingToCorridors = true;
    interpreter.addCeilingToRooms = true;

    auto& meshes = object.AddComponent<Meshes3DPhysicalMapBehaviour>();
    meshes.createEntranceAndExit = true;
  }
};

void RunFullGeneration(benchmark::State& state, std::int32_t size, std::int32_t storeys, bool rooms) {
  engine::LogCapture quiet;  // warnings about narrow corridors and the like are not the point here
  Rig rig(size, storeys, rooms);
  std::size_t objects = 0;
  for (auto _ : state) {
    rig.driver->Generate();
    objects = rig.app.scene().ObjectCount();
    benchmark::DoNotOptimize(objects);
    // The frame loop would free the old dungeon's memory at its next safe point.
    state.PauseTiming();
    rig.app.scene().ReleaseDestroyed();
    state.ResumeTiming();
  }
  // The driver's object itself is not part of the dungeon.
  state.counters["objects_built"] = static_cast<double>(objects - 1);
  state.counters["storeys"] = static_cast<double>(rig.driver->GetVirtualMaps().size());
}

void BM_FullGeneration64x64ThreeStoreysWithRooms(benchmark::State& state) {
  RunFullGeneration(state, 64, 3, true);
}
BENCHMARK(BM_FullGeneration64x64ThreeStoreysWithRooms)->Unit(benchmark::kMillisecond);

void BM_FullGeneration256x256OneStorey(benchmark::State& state) { RunFullGeneration(state, 256, 1, false); }
BENCHMARK(BM_FullGeneration256x256OneStorey)->Unit(benchmark::kMillisecond);

}  // namespace
