#include "apps/korvane/built_dump.h"

#include <string>

#include "apps/korvane/piece_asset_names.h"
#include "apps/korvane/placed_piece_view.h"
#include "apps/korvane/placed_pieces_by_zone.h"
#include "engine/game_object.h"
#include "engine/object_template.h"
#include "engine/transform.h"
#include "model/cell_type.h"

namespace korvane_tool {
namespace {

// Adding 0 turns a negative zero (from angles derived from a quaternion) into a plain one.
void WriteVector(CompactJsonWriter& writer, engine::Vector3 v) {
  writer.BeginLineArray();
  writer.Float(v.x + 0.0f);
  writer.Float(v.y + 0.0f);
  writer.Float(v.z + 0.0f);
  writer.EndLineArray();
}

void WriteOptionalString(CompactJsonWriter& writer, const std::string* text) {
  if (text)
    writer.String(*text);
  else
    writer.Null();
}

}  // namespace

// Looks only at direct children of the two roots, the static one first, and returns the first
// living object with that name. A root that was not built is skipped, and nullptr means that no
// marker was found.
const engine::GameObject* FindBuiltMarker(DungeonGenerator::PhysicalMap& map, const std::string& name) {
  for (const auto* root : {map.staticMapGo.get(), map.dynamicMapGo.get()}) {
    if (root == nullptr) continue;
    for (const engine::Transform* child : root->transform().children())
      if (child->gameObject().IsAlive() && child->gameObject().name() == name) return &child->gameObject();
  }
  return nullptr;
}

void WriteBuiltObjects(CompactJsonWriter& writer, const BuiltMap& built) {
  DungeonGenerator::PhysicalMap& map = built.map;
  const std::string* staticRoot = map.staticMapGo ? &map.staticMapGo->name() : nullptr;
  const std::string* dynamicRoot = map.dynamicMapGo ? &map.dynamicMapGo->name() : nullptr;

  writer.Key("objects");
  writer.BeginBlockArray();
  // Zone by zone, in build order within each.
  ForEachPieceByZone(built.pieces, [&](const DungeonGenerator::PlacedPiece& piece) {
    writer.BeginObject();
    writer.Key("name");
    writer.String(DungeonGenerator::PlacedPieceName(piece));
    writer.Key("cellType");
    writer.String(DungeonGenerator::CellTypeName(piece.cellType));
    writer.Key("zone");
    writer.Unsigned(static_cast<std::size_t>(piece.zone));
    writer.Key("parent");
    WriteOptionalString(writer, piece.dynamic ? dynamicRoot : staticRoot);
    writer.Key("static");
    writer.Bool(piece.isStatic);
    writer.Key("template");
    WriteOptionalString(writer, PieceAssetName(piece));
    writer.Key("position");
    WriteVector(writer, piece.position);
    writer.Key("rotation");
    WriteVector(writer, LocalEulerAngles(piece));
    writer.EndObject();
  });
  writer.EndBlockArray();

  writer.Key("mapRotation");
  if (map.rootMapGo)
    WriteVector(writer, map.rootMapGo->transform().localEulerAngles());
  else
    writer.Null();
  writer.Key("markers");
  writer.BeginObject();
  for (const char* name : {"Player", "Entrance", "Exit"}) {
    writer.Key(name);
    const engine::GameObject* marker = FindBuiltMarker(map, name);
    if (marker)
      WriteVector(writer, marker->transform().localPosition());
    else
      writer.Null();
  }
  writer.EndObject();
}

}  // namespace korvane_tool
