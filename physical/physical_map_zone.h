#pragma once

// The built objects of one storey, in build order.

#include <memory>

#include "physical/scene_object_list_container.h"

namespace DungeonGenerator {

class PhysicalMapZone {
 public:
  static std::shared_ptr<PhysicalMapZone> Create() { return std::make_shared<PhysicalMapZone>(); }

  SceneObjectListContainer objects;

  void AddObject(const engine::Ref<engine::GameObject>& obj) { objects.Add(obj); }
  // The zone's own list, not a copy.
  SceneObjectList& GetObjects() { return *objects._inner_list; }
  const SceneObjectList& GetObjects() const { return *objects._inner_list; }
};

}  // namespace DungeonGenerator
