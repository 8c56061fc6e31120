#include <sstream>
#include <unordered_map>

#include "apps/korvane/built_dump.h"
#include "apps/korvane/built_pieces.h"
#include "apps/korvane/compact_json_writer.h"
#include "library/internal.h"

namespace korvane {

namespace {

std::array<float, 3> Vector(const nlohmann::ordered_json& v) {
  return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

std::optional<std::array<float, 3>> Marker(const nlohmann::ordered_json& v) {
  if (v.is_null()) return std::nullopt;
  return Vector(v);
}

// Streams the built map's pieces. The fields are the built dump's own (one reading of the scene
// for both), with the grid position each piece object was built for.
void StreamPieces(DungeonGenerator::PhysicalMap& map, PieceSink& sink) {
  std::ostringstream text;
  {
    korvane_tool::CompactJsonWriter writer(text);
    writer.BeginObject();
    korvane_tool::WriteBuiltObjects(writer, map);
    writer.EndObject();
    writer.Finish();
  }
  const nlohmann::ordered_json built = nlohmann::ordered_json::parse(text.str());
  const std::unordered_map<const engine::GameObject*, DungeonGenerator::BuiltPieceOrigin> origins(
      map.pieceOrigins.begin(), map.pieceOrigins.end());
  const std::vector<korvane_tool::BuiltPiece> pieces = korvane_tool::BuiltPieces(map);
  const nlohmann::ordered_json& objects = built.at("objects");
  for (std::size_t i = 0; i < pieces.size() && i < objects.size(); ++i) {
    const nlohmann::ordered_json& o = objects[i];
    PieceRecord r;
    r.name = o.at("name").get<std::string>();
    if (!o.at("template").is_null()) r.templateName = o.at("template").get<std::string>();
    if (!o.at("cellType").is_null()) r.cellType = o.at("cellType").get<std::string>();
    r.zone = o.at("zone").get<std::int32_t>();
    // One zone per storey.
    r.storey = r.zone;
    if (const auto at = origins.find(pieces[i].object); at != origins.end())
      r.grid = GridPosition{at->second.cell.x, at->second.cell.y};
    r.position = Vector(o.at("position"));
    r.rotation = Vector(o.at("rotation"));
    if (!o.at("parent").is_null()) r.root = o.at("parent").get<std::string>();
    r.isStatic = o.at("static").get<bool>();
    sink.Piece(r);
  }
  const nlohmann::ordered_json& markers = built.at("markers");
  const nlohmann::ordered_json& rotation = built.at("mapRotation");
  sink.Finish(rotation.is_null() ? std::array<float, 3>{} : Vector(rotation), Marker(markers.at("Player")),
              Marker(markers.at("Entrance")), Marker(markers.at("Exit")));
}

}  // namespace

Dungeon Build(const Dungeon& dungeon, PieceSink& sink) {
  std::lock_guard<std::recursive_mutex> lock(PipelineMutex());
  korvane_tool::DriverGenerationResult run = RunPipeline(
      dungeon.GetSettings(), [&](DungeonGenerator::PhysicalMap& map,
                                 const korvane_tool::VirtualGenerationResult&) { StreamPieces(map, sink); });
  return MakeDungeon(Stage::Interpreted, dungeon.GetSettings(), std::move(run.generation));
}

}  // namespace korvane
