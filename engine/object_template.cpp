/*
 * Builds a prototype hierarchy inside a Scene that the template itself owns, so its objects share
 * the template's lifetime.
 */
#include "engine/object_template.h"

namespace engine {

std::shared_ptr<ObjectTemplate> ObjectTemplate::Create(std::string name) {
  // The constructor is private, which std::make_shared could not call.
  std::shared_ptr<ObjectTemplate> t(new ObjectTemplate());
  t->store_ = std::make_unique<Scene>();
  t->root_ = &t->store_->CreateObject(std::move(name));
  return t;
}

GameObject& ObjectTemplate::CreateChild(GameObject& parent, std::string name) {
  GameObject& child = store_->CreateObject(std::move(name));
  child.transform().SetParent(&parent.transform(), false);
  return child;
}

}  // namespace engine
