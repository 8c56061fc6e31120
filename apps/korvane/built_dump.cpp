#include "apps/korvane/built_dump.h"

#include <map>
#include <string>

#include "apps/korvane/built_pieces.h"
#include "apps/korvane/template_origin.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "model/cell_type.h"

namespace korvane_tool {
namespace {

using nlohmann::ordered_json;

// Adding 0 turns a negative zero (from angles derived from a quaternion) into a plain one.
ordered_json VectorJson(engine::Vector3 v) {
  return ordered_json::array({v.x + 0.0f, v.y + 0.0f, v.z + 0.0f});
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

ordered_json BuiltObjectsJson(DungeonGenerator::PhysicalMap& map) {
  const PieceAssetKind assetKind = PieceAssetKindOf(map);
  // Textures are named by the resource path they are registered at (the first, in path order).
  std::map<const engine::Texture*, std::string> texturePaths;
  if (assetKind == PieceAssetKind::Texture) {
    for (const std::string& path : engine::Resources::PathsUnder("")) {
      if (auto texture = engine::Resources::Load<engine::Texture>(path))
        texturePaths.emplace(texture.get(), path);
    }
  }
  const auto assetName = [&](const engine::GameObject& obj) -> ordered_json {
    switch (assetKind) {
      case PieceAssetKind::Sprite: {
        const auto sprite = ShownSprite(obj);
        return sprite ? ordered_json(sprite->name) : ordered_json(nullptr);
      }
      case PieceAssetKind::Texture: {
        const auto texture = ShownTexture(obj);
        if (!texture) return nullptr;
        const auto at = texturePaths.find(texture.get());
        // A texture registered nowhere is still named, by its own name.
        return at != texturePaths.end() ? ordered_json(at->second) : ordered_json(texture->name);
      }
      case PieceAssetKind::ObjectTemplate:
        break;
    }
    const auto* origin = obj.GetComponent<TemplateOrigin>();
    return origin ? ordered_json(origin->path) : ordered_json(nullptr);
  };

  ordered_json objects = ordered_json::array();
  for (const BuiltPiece& piece : BuiltPieces(map)) {
    const engine::GameObject& obj = *piece.object;
    const engine::Transform* parent = obj.transform().parent();
    ordered_json entry;
    entry["name"] = obj.name();
    entry["cellType"] = piece.cellType
                            ? ordered_json(std::string(DungeonGenerator::CellTypeName(*piece.cellType)))
                            : ordered_json(nullptr);
    entry["zone"] = piece.zone;
    entry["parent"] = parent ? ordered_json(parent->gameObject().name()) : ordered_json(nullptr);
    entry["static"] = obj.isStatic();
    entry["template"] = assetName(obj);
    entry["position"] = VectorJson(obj.transform().localPosition());
    entry["rotation"] = VectorJson(obj.transform().localEulerAngles());
    objects.push_back(std::move(entry));
  }

  ordered_json markers;
  for (const char* name : {"Player", "Entrance", "Exit"}) {
    const engine::GameObject* marker = FindMarker(map, name);
    markers[name] = marker ? VectorJson(marker->transform().localPosition()) : ordered_json(nullptr);
  }

  ordered_json built;
  built["objects"] = std::move(objects);
  built["mapRotation"] =
      map.rootMapGo ? VectorJson(map.rootMapGo->transform().localEulerAngles()) : ordered_json(nullptr);
  built["markers"] = std::move(markers);
  return built;
}

}  // namespace korvane_tool
