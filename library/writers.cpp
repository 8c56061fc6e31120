#include "korvane/writers.h"

#include "apps/korvane/ascii_text.h"
#include "apps/korvane/atomic_file_writer.h"
#include "apps/korvane/compact_json_text.h"
#include "apps/korvane/piece_picture.h"
#include "apps/korvane/png_writer.h"
#include "apps/korvane/storey_picture.h"
#include "apps/korvane/virtual_dump.h"
#include "engine/gltf/gltf_export.h"
#include "library/internal.h"

namespace korvane {

namespace {

using nlohmann::ordered_json;

ordered_json VectorJson(const std::array<float, 3>& v) { return ordered_json::array({v[0], v[1], v[2]}); }

// The tool's generation result for the dump writers.
korvane_tool::VirtualGenerationResult ResultOf(const Dungeon::Data& d) {
  korvane_tool::VirtualGenerationResult r;
  r.seed = d.seed;
  for (const LogLine& line : d.log) {
    const engine::LogLevel level = line.level == LogLevel::Warning ? engine::LogLevel::Warning
                                   : line.level == LogLevel::Error ? engine::LogLevel::Error
                                                                   : engine::LogLevel::Info;
    r.log.push_back(engine::LogEntry{level, line.text, {}});
  }
  r.storeys = d.maps;
  return r;
}

ordered_json StageDump(const Dungeon& dungeon, const char* stage) {
  ordered_json dump = korvane_tool::VirtualDumpJson(ResultOf(DungeonAccess::Of(dungeon)));
  dump["stage"] = stage;
  return dump;
}

// The "objects", "mapRotation" and "markers" of the built dump, written from the piece stream.
class BuiltDumpSink : public PieceSink {
 public:
  void Piece(const PieceRecord& r) override {
    ordered_json entry;
    entry["name"] = r.name;
    entry["cellType"] = r.cellType.empty() ? ordered_json(nullptr) : ordered_json(r.cellType);
    entry["zone"] = r.zone;
    entry["parent"] = r.root.empty() ? ordered_json(nullptr) : ordered_json(r.root);
    entry["static"] = r.isStatic;
    entry["template"] = r.templateName ? ordered_json(*r.templateName) : ordered_json(nullptr);
    entry["position"] = VectorJson(r.position);
    entry["rotation"] = VectorJson(r.rotation);
    objects.push_back(std::move(entry));
  }
  void Finish(const std::array<float, 3>& mapRotation, const std::optional<std::array<float, 3>>& player,
              const std::optional<std::array<float, 3>>& entrance,
              const std::optional<std::array<float, 3>>& exit) override {
    const auto marker = [](const std::optional<std::array<float, 3>>& m) {
      return m ? VectorJson(*m) : ordered_json(nullptr);
    };
    rotation = VectorJson(mapRotation);
    markers["Player"] = marker(player);
    markers["Entrance"] = marker(entrance);
    markers["Exit"] = marker(exit);
  }

  ordered_json objects = ordered_json::array();
  ordered_json rotation;
  ordered_json markers;
};

}  // namespace

std::string DumpJson(const Dungeon& dungeon) {
  return korvane_tool::CompactJsonText(
      StageDump(dungeon, dungeon.GetStage() == Stage::Virtual ? "virtual" : "interpreted"));
}

std::string BuiltDumpJson(const Dungeon& dungeon) {
  BuiltDumpSink sink;
  const Dungeon built = Build(dungeon, sink);
  ordered_json dump = StageDump(built, "built");
  dump["objects"] = std::move(sink.objects);
  dump["mapRotation"] = std::move(sink.rotation);
  dump["markers"] = std::move(sink.markers);
  return korvane_tool::CompactJsonText(dump);
}

std::string AsciiText(const Dungeon& dungeon) {
  return korvane_tool::AsciiText(DungeonAccess::Of(dungeon).maps);
}

void WriteTextFile(const std::filesystem::path& file, const std::string& text) {
  try {
    korvane_tool::WriteFileAtomically(file, text);
  } catch (const korvane_tool::OutputFileError& e) {
    throw OutputError(e.what());
  }
}

void WritePng(const Dungeon& dungeon, const std::filesystem::path& file) {
  const auto& maps = DungeonAccess::Of(dungeon).maps;
  const int pixels = korvane_tool::PixelsPerCellFor(maps);
  try {
    korvane_tool::WritePng(file, dungeon.GetStage() == Stage::Virtual
                                     ? korvane_tool::RenderStoreys(maps, pixels)
                                     : korvane_tool::RenderPieceStoreys(maps, pixels));
  } catch (const korvane_tool::OutputFileError& e) {
    throw OutputError(e.what());
  }
}

void WriteGltf(const Dungeon& dungeon, const std::filesystem::path& file) {
  std::optional<std::string> glb;
  std::string error = "the generation built no map";
  std::lock_guard<std::recursive_mutex> lock(PipelineMutex());
  RunPipeline(dungeon.GetSettings(), [&](DungeonGenerator::PhysicalMap& map) {
    if (!map.rootMapGo) return;
    std::string bytes;
    if (engine::ExportGltfToMemory(*map.rootMapGo, &bytes, &error)) glb = std::move(bytes);
  });
  if (!glb) throw OutputError("cannot export the dungeon as glTF: " + error);
  WriteTextFile(file, *glb);
}

}  // namespace korvane
