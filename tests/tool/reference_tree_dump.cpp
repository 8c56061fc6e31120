// The dumps as they were written before the writers streamed: each built as an
// nlohmann::ordered_json document, then printed by CompactJsonText. Kept beside the tests as the
// reference that the streamed dumps must match byte for byte.

#include "tests/tool/reference_tree_dump.h"

#include <map>
#include <string>

#include "apps/korvane/built_pieces.h"
#include "apps/korvane/piece_asset_names.h"
#include "apps/korvane/template_origin.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "tests/tool/reference_compact_json_text.h"

namespace korvane_tool::reference {

namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::VirtualMap;
using DungeonGenerator::VirtualRoom;
using nlohmann::ordered_json;

// The explicit array() fixes the result as a two-element list [x, y], whatever the element types
// are.
ordered_json LocationJson(CellLocation l) { return ordered_json::array({l.x, l.y}); }

// Works for any container of CellLocation that a range-for can walk. The container's own order is
// printed, so it must be deterministic for dumps to be comparable, and an empty container gives
// [].
template <class Locations>
ordered_json LocationsJson(const Locations& locations) {
  ordered_json list = ordered_json::array();
  for (const CellLocation& l : locations) list.push_back(LocationJson(l));
  return list;
}

ordered_json RoomJson(const VirtualRoom& room) {
  ordered_json ids = ordered_json::array();
  for (std::int32_t id : room.connectedRoomsIds) ids.push_back(id);
  // The library reads a braced list as an object when each element is a pair that starts with a
  // string, as here. ordered_json keeps the keys in the order written, so moving a line changes
  // the dump text.
  return ordered_json{{"sequentialId", room.sequentialId},
                      {"leftCorner", LocationJson(room.leftCorner)},
                      {"Width", room.Width},
                      {"Height", room.Height},
                      {"cells", LocationsJson(room.cells)},
                      {"doors", LocationsJson(room.doors)},
                      {"corridorDoors", LocationsJson(room.corridorDoors)},
                      {"roomDoors", LocationsJson(room.roomDoors)},
                      {"doorsNumber", room.doorsNumber},
                      {"corridorExit", room.corridorExit},
                      {"connectedRoomsIds", std::move(ids)}};
}

}  // namespace

// Starts from a null value that becomes an object at the first key assignment. The order of the
// assignments is the order of the keys in the text.
ordered_json StoreyJson(const VirtualMap& map) {
  ordered_json storey;
  storey["storey"] = map.storey_number;
  storey["width"] = map.Width();
  storey["height"] = map.Height();
  storey["start"] = LocationJson(map.start);
  storey["end"] = LocationJson(map.end);
  storey["root"] = LocationJson(map.root);
  storey["roomCells"] = LocationsJson(map.roomCells);
  // The room list is optional: a map without one prints null, while a map with an empty one prints
  // [].
  if (map.rooms) {
    ordered_json rooms = ordered_json::array();
    for (const auto& room : *map.rooms) rooms.push_back(RoomJson(*room));
    storey["rooms"] = std::move(rooms);
  } else {
    storey["rooms"] = nullptr;
  }
  ordered_json columns = ordered_json::array();
  // The outer index is x, so cells[x][y] addresses a position and a map 2 wide and 3 high gives
  // two columns of three entries. A column nests three deep (column, position, [type, direction]),
  // which is just shallow enough for CompactJsonText to keep it on one line.
  for (std::int32_t x = 0; x < map.Width(); ++x) {
    ordered_json column = ordered_json::array();
    for (std::int32_t y = 0; y < map.Height(); ++y) {
      ordered_json instances = ordered_json::array();
      // A position with no cell still adds an empty list, so that the index in the column stays
      // equal to y.
      if (const DungeonGenerator::CellPtr cell = map.GetCell(x, y)) {
        for (const auto& instance : cell->GetCellInstances()) {
          instances.push_back(
              ordered_json::array({std::string(DungeonGenerator::CellTypeName(instance->type)),
                                   std::string(DungeonGenerator::DirectionTypeName(instance->dir))}));
        }
      }
      column.push_back(std::move(instances));
    }
    columns.push_back(std::move(column));
  }
  storey["cells"] = std::move(columns);
  return storey;
}

// Builds the part of the dump that every stage shares. The stage is set to "virtual" here mainly
// to fix the place of the key; TreeDumpText overwrites the value later.
ordered_json VirtualDumpJson(const VirtualGenerationResult& result) {
  ordered_json dump;
  dump["format"] = "korvane-dump/1";
  dump["stage"] = "virtual";
  dump["seed"] = result.seed;
  ordered_json log = ordered_json::array();
  for (const engine::LogEntry& entry : result.log) {
    // Each log entry becomes a [level, text] pair in the order it was logged.
    log.push_back(ordered_json::array({std::string(engine::LogLevelName(entry.level)), entry.text}));
  }
  dump["log"] = std::move(log);
  ordered_json storeys = ordered_json::array();
  for (const auto& map : result.storeys) storeys.push_back(StoreyJson(*map));
  dump["storeys"] = std::move(storeys);
  return dump;
}

namespace {

using nlohmann::ordered_json;

// Adding 0 turns a negative zero (from angles derived from a quaternion) into a plain one.
ordered_json VectorJson(engine::Vector3 v) {
  // The floats widen to the double that the JSON type stores, so 0.1f prints as
  // 0.10000000149011612, not 0.1.
  return ordered_json::array({v.x + 0.0f, v.y + 0.0f, v.z + 0.0f});
}

// The marker of that name directly under one of the two roots, or none.
const engine::GameObject* FindMarker(DungeonGenerator::PhysicalMap& map, const std::string& name) {
  // The static root is searched first and wins if both roots have a child of that name. Only
  // direct children are looked at, and ones no longer alive are skipped.
  for (const auto* root : {map.staticMapGo.get(), map.dynamicMapGo.get()}) {
    if (root == nullptr) continue;
    for (const engine::Transform* child : root->transform().children())
      if (child->gameObject().IsAlive() && child->gameObject().name() == name) return &child->gameObject();
  }
  return nullptr;
}

}  // namespace

ordered_json BuiltObjectsJson(DungeonGenerator::PhysicalMap& map) {
  // The kind is settled once for the whole map, so all pieces in a dump are named by the same
  // rule.
  const PieceAssetKind assetKind = PieceAssetKindOf(map);
  // Textures are named by the resource path they are registered at (the first, in path order).
  std::map<const engine::Texture*, std::string> texturePaths;
  if (assetKind == PieceAssetKind::Texture) {
    for (const std::string& path : engine::Resources::PathsUnder("")) {
      // The map is keyed by the texture's address, so two textures with equal names stay apart.
      // emplace leaves an existing entry alone, which is what keeps the first path of a texture
      // registered at several.
      if (auto texture = engine::Resources::Load<engine::Texture>(path))
        texturePaths.emplace(texture.get(), path);
    }
  }
  // Gives the value for the "template" key, or null for a piece that shows no asset. It captures
  // by reference and is used only while assetKind and texturePaths are in scope.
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
    // Reached only for object templates, since the other two cases return. Such a piece is named
    // by the path in its TemplateOrigin component.
    const auto* origin = obj.GetComponent<TemplateOrigin>();
    return origin ? ordered_json(origin->path) : ordered_json(nullptr);
  };

  ordered_json objects = ordered_json::array();
  for (const BuiltPiece& piece : BuiltPieces(map)) {
    const engine::GameObject& obj = *piece.object;
    // A piece may have no parent, in which case the key is still written, with null.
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
    // Position and rotation are local, so they are to be read relative to the parent named above.
    entry["position"] = VectorJson(obj.transform().localPosition());
    entry["rotation"] = VectorJson(obj.transform().localEulerAngles());
    objects.push_back(std::move(entry));
  }

  ordered_json markers;
  // All three keys are present in every dump; a marker that is not found has the value null.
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

// Combines the two builders above and prints the result. With a null builtMap the dump has only
// the virtual keys.
std::string TreeDumpText(const VirtualGenerationResult& result, const std::string& stage,
                         DungeonGenerator::PhysicalMap* builtMap) {
  nlohmann::ordered_json dump = VirtualDumpJson(result);
  // Assigning to an existing key keeps its place, so the stage stays second, after the format.
  dump["stage"] = stage;
  if (builtMap) {
    // The document needs a name of its own: items() only refers to it, and a temporary could be
    // gone before the loop runs. Its keys are new to the dump and therefore follow "storeys" in
    // the order they were built.
    const nlohmann::ordered_json built = BuiltObjectsJson(*builtMap);
    for (const auto& [key, value] : built.items()) dump[key] = value;
  }
  return CompactJsonText(dump);
}

}  // namespace korvane_tool::reference
