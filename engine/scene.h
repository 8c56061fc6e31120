#pragma once

// A scene: the objects that live together until the next scene load.
//
// Objects are kept in creation order; every per-object phase of the frame loop walks them in
// that order (so the order of Start, Update, routine resumption and OnGUI calls is the order in
// which the objects were created, then the order of their components). A scene without an
// engine is an inert store: object templates keep their contents in one, where components are
// never awoken or started.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace engine {

class Engine;
class ObjectTemplate;

class Scene {
 public:
  explicit Scene(Engine* engine = nullptr, int number = -1) : engine_(engine), number_(number) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine* engine() const { return engine_; }
  // The number the scene was loaded by, -1 when built without the registry.
  int number() const { return number_; }
  bool live() const { return engine_ != nullptr; }

  // A new root object at the origin.
  GameObject& CreateObject(std::string name = "GameObject");

  // Clones an object and its descendants with their components into this scene. The clone keeps
  // the original's name, tag, flags and local pose, except that a given position and rotation
  // replace its world pose. It is attached under parent (world pose kept) or at the root. The
  // clones' components are awoken after the whole hierarchy exists.
  GameObject& Instantiate(const GameObject& original, std::optional<Vector3> position = std::nullopt,
                          std::optional<Quaternion> rotation = std::nullopt, Transform* parent = nullptr);
  GameObject& Instantiate(const ObjectTemplate& objectTemplate,
                          std::optional<Vector3> position = std::nullopt,
                          std::optional<Quaternion> rotation = std::nullopt, Transform* parent = nullptr);

  // Lookups walk the objects in creation order and see only objects active in the hierarchy.
  // Find takes a name, or a path "Root/Child/Grandchild" from a root object.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  std::vector<GameObject*> RootObjects() const;
  // Every live object in creation order, inactive ones included.
  std::vector<GameObject*> AllObjects() const;
  std::size_t ObjectCount() const;

  // Destruction ends the object's descendants and components with it. Destroy takes effect at
  // the end of the frame; DestroyImmediate at once. Either way memory is only freed at a safe
  // point of the frame loop, so a caller inside an Update or routine is never left on freed memory.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);

  // Frame-loop services.
  void RunDeferredDestruction();  // the destructions requested with Destroy, in request order
  void ReleaseDestroyed();        // frees destroyed objects and components
  // Raw access for the frame loop: may contain destroyed objects until ReleaseDestroyed.
  const std::vector<std::unique_ptr<GameObject>>& Slots() const { return objects_; }

 private:
  friend class GameObject;
  GameObject& CloneHierarchy(const GameObject& original, Transform* parent,
                             std::vector<GameObject*>& created);
  void EndObject(GameObject& object);

  Engine* engine_;
  int number_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  bool tearingDown_ = false;
  int cloning_ = 0;  // while above 0, new components wait with Awake until the clone is whole
};

}  // namespace engine
