#include "apps/korvane/built_dump.h"

#include <map>
#include <string>

#include "apps/korvane/template_origin.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "model/cell_type.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellType;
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
  // Each object's cell type, from the lists the map keeps per type.
  std::map<const engine::GameObject*, CellType> typeOf;
  if (map.objectLists) {
    for (std::int32_t t = 0; t < DungeonGenerator::kCellTypeCount; ++t) {
      const auto type = static_cast<CellType>(t);
      for (const auto& obj : map.objectLists->Get(type))
        if (obj) typeOf[obj.get()] = type;
    }
  }

  // The storeys are built one after the other, so the zones in storey order give build order.
  ordered_json objects = ordered_json::array();
  for (std::size_t zone = 0; zone < map.zones.size(); ++zone) {
    if (!map.zones[zone]) continue;
    for (const auto& ref : map.zones[zone]->GetObjects()) {
      const engine::GameObject* obj = ref.get();
      if (obj == nullptr) continue;
      const auto type = typeOf.find(obj);
      const auto* origin = obj->GetComponent<TemplateOrigin>();
      const engine::Transform* parent = obj->transform().parent();
      ordered_json entry;
      entry["name"] = obj->name();
      entry["cellType"] = type == typeOf.end()
                              ? ordered_json(nullptr)
                              : ordered_json(std::string(DungeonGenerator::CellTypeName(type->second)));
      entry["zone"] = zone;
      entry["parent"] = parent ? ordered_json(parent->gameObject().name()) : ordered_json(nullptr);
      entry["static"] = obj->isStatic();
      entry["template"] = origin ? ordered_json(origin->path) : ordered_json(nullptr);
      entry["position"] = VectorJson(obj->transform().localPosition());
      entry["rotation"] = VectorJson(obj->transform().localEulerAngles());
      objects.push_back(std::move(entry));
    }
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
