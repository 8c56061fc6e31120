#include "apps/korvane/built_dump.h"
#include "apps/korvane/piece_asset_names.h"
#include "apps/korvane/placed_piece_view.h"
#include "apps/korvane/placed_pieces_by_zone.h"
#include "library/internal.h"

namespace korvane {

namespace {

// Adding 0 turns a negative zero into a plain one, as the built dump writes it.
std::array<float, 3> Plain(engine::Vector3 v) { return {v.x + 0.0f, v.y + 0.0f, v.z + 0.0f}; }

std::optional<std::array<float, 3>> MarkerPosition(DungeonGenerator::PhysicalMap& map, const char* name) {
  const engine::GameObject* marker = korvane_tool::FindBuiltMarker(map, name);
  if (marker == nullptr) return std::nullopt;
  return Plain(marker->transform().localPosition());
}

// Streams the built map's pieces with the built dump's own fields (the same reading of the
// records for both), plus the storey and grid position of the interpreter's piece each shows.
void StreamPieces(const korvane_tool::BuiltMap& built, PieceSink& sink) {
  DungeonGenerator::PhysicalMap& map = built.map;
  const std::string staticRoot = map.staticMapGo ? map.staticMapGo->name() : std::string();
  const std::string dynamicRoot = map.dynamicMapGo ? map.dynamicMapGo->name() : std::string();
  PieceRecord r;
  korvane_tool::ForEachPieceByZone(built.pieces, [&](const DungeonGenerator::PlacedPiece& piece) {
    r.name = DungeonGenerator::PlacedPieceName(piece);
    if (const std::string* asset = korvane_tool::PieceAssetName(piece))
      r.templateName = *asset;
    else
      r.templateName.reset();
    r.cellType = DungeonGenerator::CellTypeName(piece.cellType);
    r.kind = r.cellType.empty() ? PieceType::None : static_cast<PieceType>(piece.cellType);
    r.zone = piece.zone;
    // The tile renderers file every storey in zone 0; the piece still knows its storey.
    r.storey = piece.hasOrigin ? piece.origin.storey : piece.zone;
    r.grid = piece.hasOrigin ? GridPosition{piece.origin.cell.x, piece.origin.cell.y} : GridPosition{};
    r.position = Plain(piece.position);
    r.rotation = Plain(korvane_tool::LocalEulerAngles(piece));
    r.root = piece.dynamic ? dynamicRoot : staticRoot;
    r.isStatic = piece.isStatic;
    sink.Piece(r);
  });
  const std::array<float, 3> mapRotation =
      map.rootMapGo ? Plain(map.rootMapGo->transform().localEulerAngles()) : std::array<float, 3>{};
  sink.Finish(mapRotation, MarkerPosition(map, "Player"), MarkerPosition(map, "Entrance"),
              MarkerPosition(map, "Exit"));
}

}  // namespace

Dungeon Generator::Build(const Dungeon& dungeon, PieceSink& sink) {
  const Dungeon interpreted = InterpretIn(*state_->context, dungeon);
  korvane_tool::DriverGenerationResult run =
      BuildIn(state_->context, interpreted,
              [&](const korvane_tool::BuiltMap& built, const korvane_tool::VirtualGenerationResult&) {
                StreamPieces(built, sink);
              });
  // The interpreted dungeon the build used, with the build's lines after its own.
  const Dungeon::Data& used = DungeonAccess::Of(interpreted);
  Dungeon::Data data;
  data.stage = used.stage;
  data.seed = used.seed;
  data.settings = used.settings;
  data.maps = used.maps;
  data.context = used.context;
  data.engineLog = run.generation.log;
  data.log = ConvertLog(data.engineLog);
  data.build = ReportOf(run.build, run.generation.log);
  return DungeonAccess::Make(std::move(data));
}

Dungeon Build(const Dungeon& dungeon, PieceSink& sink) { return Generator().Build(dungeon, sink); }

}  // namespace korvane
