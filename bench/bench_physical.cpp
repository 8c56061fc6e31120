// Physical map benchmarks: the weighted pick over a long variation list, and building a storey
// of mesh-block pieces from the built-in assets, as scene objects (instantiation, filing,
// batching) and as records only.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "components/meshes_3d_physical_map_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "engine/scene.h"
#include "interpretation/map_interpreter.h"
#include "model/random.h"
#include "model/virtual_map.h"
#include "physical/meshes_3d_physical_map.h"
#include "physical/placed_piece.h"

namespace {

using namespace DungeonGenerator;

// Hands a floor, a ceiling and two walls per floor position to the physical map, x outer.
class GridInterpreter : public MapInterpreter {
 public:
  int side = 0;
  void ReadMaps(const std::vector<std::shared_ptr<VirtualMap>>&) override {}
  void BuildMaps(const std::vector<std::shared_ptr<VirtualMap>>& maps) override {
    for (int x = 1; x < 2 * side; x += 2) {
      for (int y = 1; y < 2 * side; y += 2) {
        physical_map->CreateObject(*maps[0], GetWorldLocation({x, y}, 0), CellType::CorridorFloor,
                                   DirectionType::None);
        physical_map->CreateObject(*maps[0], GetWorldLocation({x, y}, 0), CellType::CorridorCeiling,
                                   DirectionType::None);
        physical_map->CreateObject(*maps[0], GetWorldLocation({x + 1, y}, 0), CellType::CorridorWall,
                                   DirectionType::East);
        physical_map->CreateObject(*maps[0], GetWorldLocation({x, y + 1}, 0), CellType::CorridorWall,
                                   DirectionType::North);
      }
    }
  }
  MetricLocation GetWorldLocation(CellLocation l, std::int32_t storey) const override {
    return MetricLocation{static_cast<float>(l.x) * 0.5f, static_cast<float>(l.y) * 0.5f, storey};
  }
};

void BM_WeightedPick(benchmark::State& state) {
  engine::Scene scene;
  auto& behaviour = scene.CreateObject("Dungeon").AddComponent<Meshes3DPhysicalMapBehaviour>();
  std::vector<TemplateChoice> records(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < records.size(); ++i) records[i].weight = static_cast<std::int32_t>(i % 5 + 1);
  behaviour.rockVariations = records;
  Random::Instance().Initialize(1);
  for (auto _ : state) benchmark::DoNotOptimize(behaviour.GetTemplate(CellType::Rock, DirectionType::None));
}
BENCHMARK(BM_WeightedPick)->Arg(1)->Arg(8)->Arg(64);

// Builds one storey of side x side floor positions with the mesh-block renderer on a scene of its
// own; sink (when given) takes the pieces as records. Returns the scene's object count.
std::size_t BuildStorey(int side, bool batching, PlacedPieceSink* sink) {
  engine::Scene scene;
  engine::GameObject& carrier = scene.CreateObject("Dungeon");
  carrier.AddComponent<StandardMapInterpreterBehaviour>();
  auto& behaviour = carrier.AddComponent<Meshes3DPhysicalMapBehaviour>();
  behaviour.enabledBatching = batching;
  behaviour.placedPieceSink = sink;
  behaviour.CheckDefaults();
  behaviour.MeasureSizes();
  auto interpreter = std::make_shared<GridInterpreter>();
  interpreter->side = side;
  Random::Instance().Initialize(1);
  auto map = behaviour.Generate({std::make_shared<VirtualMap>(side, side, 0)}, nullptr, interpreter);
  const std::size_t objects = scene.ObjectCount();
  map->CleanUp();
  return objects;
}

void BM_BuildStorey(benchmark::State& state) {
  std::size_t objects = 0;
  for (auto _ : state) objects = BuildStorey(static_cast<int>(state.range(0)), state.range(1) != 0, nullptr);
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildStorey)
    ->Args({32, 0})
    ->Args({32, 1})
    ->Args({64, 1})
    ->Args({256, 0})
    ->Unit(benchmark::kMillisecond);

// The same storey placed as records only, as the tool builds it: no piece object is made.
void BM_PlaceStoreyRecords(benchmark::State& state) {
  std::size_t pieces = 0;
  for (auto _ : state) {
    PlacedPieceList records;
    BuildStorey(static_cast<int>(state.range(0)), false, &records);
    pieces = records.pieces.size();
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_PlaceStoreyRecords)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
