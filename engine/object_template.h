#pragma once

// Object templates: prototype hierarchies kept outside every running scene.
//
// Build one with Create and fill root() like a scene object (children, components, meshes); it
// can be inspected without instantiating (root().GetComponent<MeshFilter>() ...), and
// Scene::Instantiate clones it. Its components are never awoken, started or updated.

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

class ObjectTemplate {
 public:
  static std::shared_ptr<ObjectTemplate> Create(std::string name);

  GameObject& root() { return *root_; }
  const GameObject& root() const { return *root_; }
  const std::string& name() const { return root_->name(); }
  // An object inside the template, e.g. a child made with CreateChild.
  GameObject& CreateChild(GameObject& parent, std::string name);

 private:
  ObjectTemplate() = default;
  std::unique_ptr<Scene> store_;
  GameObject* root_ = nullptr;
};

}  // namespace engine
