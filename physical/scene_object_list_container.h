#pragma once

// A list of built scene objects that can be kept with the map data. Lists are shared by
// reference between a container, the cell-type dictionary's cache and its callers, so
// appending through any of them updates the kept form.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/object_ref.h"

namespace DungeonGenerator {

// References read as missing once their object is destroyed, so a kept list never dangles.
using SceneObjectList = std::vector<engine::Ref<engine::GameObject>>;

class SceneObjectListContainer {
 public:
  SceneObjectListContainer() : _inner_list(std::make_shared<SceneObjectList>()) {}
  // Wraps the given list itself (not a copy); a null list is replaced by an empty one.
  explicit SceneObjectListContainer(std::shared_ptr<SceneObjectList> list);

  std::shared_ptr<SceneObjectList> _inner_list;

  void Add(const engine::Ref<engine::GameObject>& obj) { _inner_list->push_back(obj); }
  std::size_t Count() const { return _inner_list->size(); }
  // OutOfRangeError for an index outside the list.
  engine::Ref<engine::GameObject> Get(std::size_t index) const;
  void Set(std::size_t index, const engine::Ref<engine::GameObject>& obj);
  engine::Ref<engine::GameObject> operator[](std::size_t index) const { return Get(index); }
};

}  // namespace DungeonGenerator
