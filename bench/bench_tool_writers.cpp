// The korvane tool's writers on one built dungeon (digging with rooms, standard interpreter,
// mesh blocks): the built dump streamed by CompactJsonWriter and the GLB written by the glTF
// writer (from the scene objects, from the piece records, and from the records in the compact
// GPU-instancing form), each into a counting stream, so
// only writing is timed. Counters: bytes per run and pieces written.

#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "apps/korvane/built_glb.h"
#include "apps/korvane/built_piece_extras.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/virtual_dump.h"
#include "engine/gltf/gltf_export.h"

namespace {

using namespace korvane_tool;

// Counts what it is given and keeps nothing.
class CountingBuffer : public std::streambuf {
 public:
  std::size_t count = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    count += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type c) override {
    ++count;
    return c;
  }
};

std::string SettingsText(int side) {
  return R"({"generator": {"MapWidth": )" + std::to_string(side) + R"(, "MapHeight": )" +
         std::to_string(side) +
         R"(, "seed": 42, "useSeed": true, "mapDimensionsType": "THREE_DEE"},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true, "minRooms": 10,
                          "maxRooms": 10},
  "interpreter": {"kind": "Standard"}, "physicalMap": {"kind": "Meshes3D", "createEntranceAndExit": true}})";
}

template <class Write>
void WithBuiltMap(benchmark::State& state, const Write& write,
                  PieceOutput pieceOutput = PieceOutput::Records) {
  ToolSettings settings = ParseSettings(SettingsText(static_cast<int>(state.range(0))), "bench.json");
  RunDriverGeneration(
      settings, nullptr,
      [&](const BuiltMap& built, const VirtualGenerationResult& r) {
        std::size_t bytes = 0;
        for (auto _ : state) {
          CountingBuffer counter;
          std::ostream out(&counter);
          write(built, r, out);
          bytes = counter.count;
        }
        state.counters["bytes"] = static_cast<double>(bytes);
        state.counters["pieces"] =
            static_cast<double>(built.pieces.empty() ? built.map.pieceOrigins.size() : built.pieces.size());
        state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
      },
      pieceOutput);
}

void BM_BuiltDumpStreamed(benchmark::State& state) {
  WithBuiltMap(state, [](const BuiltMap& built, const VirtualGenerationResult& r, std::ostream& out) {
    WriteDump(out, r, "built", &built);
  });
}

void BM_GlbWithPieceExtras(benchmark::State& state) {
  WithBuiltMap(
      state,
      [](const BuiltMap& built, const VirtualGenerationResult&, std::ostream& out) {
        engine::GltfExportOptions options;
        options.extrasOf = BuiltPieceExtras(built.map);
        std::string error;
        if (!engine::ExportGltfToStream(*built.map.rootMapGo, out, &error, options))
          throw std::runtime_error(error);
      },
      PieceOutput::SceneObjects);
}

// The same map written from its piece records, the pieces never being scene objects.
void BM_BuiltGlbFromRecords(benchmark::State& state) {
  WithBuiltMap(state, [](const BuiltMap& built, const VirtualGenerationResult&, std::ostream& out) {
    std::string error;
    if (!WriteBuiltGlb(built, out, &error)) throw std::runtime_error(error);
  });
}

// The compact form: the records as EXT_mesh_gpu_instancing instances of one node per part.
void BM_BuiltGlbGpuInstancing(benchmark::State& state) {
  WithBuiltMap(state, [](const BuiltMap& built, const VirtualGenerationResult&, std::ostream& out) {
    std::string error;
    if (!WriteBuiltGlb(built, out, &error, BuiltGlbOptions{true})) throw std::runtime_error(error);
  });
}

}  // namespace

BENCHMARK(BM_BuiltDumpStreamed)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlbWithPieceExtras)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuiltGlbFromRecords)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuiltGlbGpuInstancing)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
