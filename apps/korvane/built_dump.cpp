#include "apps/korvane/built_dump.h"

#include <string>
#include <unordered_map>

#include "apps/korvane/built_pieces.h"
#include "apps/korvane/template_origin.h"
#include "engine/game_object.h"
#include "engine/resources.h"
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

// The marker of that name directly under one of the two roots, or none.
const engine::GameObject* FindMarker(DungeonGenerator::PhysicalMap& map, const std::string& name) {
  for (const auto* root : {map.staticMapGo.get(), map.dynamicMapGo.get()}) {
    if (root == nullptr) continue;
    for (const engine::Transform* child : root->transform().children())
      if (child->gameObject().IsAlive() && child->gameObject().name() == name) return &child->gameObject();
  }
  return nullptr;
}

}  // namespace

void WriteBuiltObjects(CompactJsonWriter& writer, DungeonGenerator::PhysicalMap& map) {
  const PieceAssetKind assetKind = PieceAssetKindOf(map);
  // Textures are named by the resource path they are registered at (the first, in path order).
  std::unordered_map<const engine::Texture*, std::string> texturePaths;
  if (assetKind == PieceAssetKind::Texture) {
    for (const std::string& path : engine::Resources::PathsUnder("")) {
      if (auto texture = engine::Resources::Load<engine::Texture>(path))
        texturePaths.emplace(texture.get(), path);
    }
  }
  const auto assetName = [&](const engine::GameObject& obj) -> const std::string* {
    switch (assetKind) {
      case PieceAssetKind::Sprite: {
        const engine::Sprite* sprite = ShownSprite(obj).get();
        return sprite ? &sprite->name : nullptr;
      }
      case PieceAssetKind::Texture: {
        const engine::Texture* texture = ShownTexture(obj).get();
        if (!texture) return nullptr;
        const auto at = texturePaths.find(texture);
        // A texture registered nowhere is still named, by its own name.
        return at != texturePaths.end() ? &at->second : &texture->name;
      }
      case PieceAssetKind::ObjectTemplate:
        break;
    }
    const auto* origin = obj.GetComponent<TemplateOrigin>();
    return origin ? &origin->path : nullptr;
  };

  writer.Key("objects");
  writer.BeginBlockArray();
  ForEachBuiltPiece(map, [&](const BuiltPiece& piece) {
    const engine::GameObject& obj = *piece.object;
    const engine::Transform* parent = obj.transform().parent();
    writer.BeginObject();
    writer.Key("name");
    writer.String(obj.name());
    writer.Key("cellType");
    if (piece.cellType)
      writer.String(DungeonGenerator::CellTypeName(*piece.cellType));
    else
      writer.Null();
    writer.Key("zone");
    writer.Unsigned(piece.zone);
    writer.Key("parent");
    WriteOptionalString(writer, parent ? &parent->gameObject().name() : nullptr);
    writer.Key("static");
    writer.Bool(obj.isStatic());
    writer.Key("template");
    WriteOptionalString(writer, assetName(obj));
    writer.Key("position");
    WriteVector(writer, obj.transform().localPosition());
    writer.Key("rotation");
    WriteVector(writer, obj.transform().localEulerAngles());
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
    const engine::GameObject* marker = FindMarker(map, name);
    if (marker)
      WriteVector(writer, marker->transform().localPosition());
    else
      writer.Null();
  }
  writer.EndObject();
}

}  // namespace korvane_tool
