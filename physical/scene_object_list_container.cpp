/*
 * Gives bounds-checked access to a shared object list: reads and writes pass the same index check
 * before they touch the vector, and the constructor makes sure there is a list.
 */
#include "physical/scene_object_list_container.h"

#include <string>
#include <utility>

#include "model/errors.h"

namespace DungeonGenerator {

namespace {

void CheckIndex(std::size_t index, std::size_t count) {
  // With 3 entries, index 2 passes and 3 throws; an empty list rejects every index.
  if (index >= count) {
    throw OutOfRangeError("Index " + std::to_string(index) + " is outside the object list of " +
                          std::to_string(count) + " entries.");
  }
}

}  // namespace

SceneObjectListContainer::SceneObjectListContainer(std::shared_ptr<SceneObjectList> list)
    : _inner_list(list ? std::move(list) : std::make_shared<SceneObjectList>()) {}

engine::Ref<engine::GameObject> SceneObjectListContainer::Get(std::size_t index) const {
  CheckIndex(index, _inner_list->size());
  return (*_inner_list)[index];
}

void SceneObjectListContainer::Set(std::size_t index, const engine::Ref<engine::GameObject>& obj) {
  CheckIndex(index, _inner_list->size());
  (*_inner_list)[index] = obj;
}

}  // namespace DungeonGenerator
