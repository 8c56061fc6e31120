#pragma once

// Scene objects: a name, a tag, active and static flags, a transform and components.
//
// Objects are created and owned by a Scene (engine/scene.h); object templates keep theirs in a
// scene of their own that never runs. Hold objects across frames through Ref<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "engine/transform.h"

namespace engine {

class Scene;

class GameObject : public TrackedObject, public LogContext {
 public:
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Activating an object awakes the components that have not been awoken yet.
  void SetActive(bool active);
  bool isStatic() const { return static_; }
  void SetStatic(bool isStatic) { static_ = isStatic; }
  // True once destroyed (at once or by a deferred destruction that has run).
  bool destroyed() const { return !IsAlive(); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // Adds a copy made by Component::Clone.
  Component& AddComponentCopy(const Component& original);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  // This object first, then its descendants depth-first in child order. Inactive objects are
  // skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](const GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitHierarchy(includeInactive, [&](const GameObject& o) {
      for (T* t : o.GetComponents<T>()) found.push_back(t);
      return true;
    });
    return found;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // Every live component, including disabled ones and those whose destruction is pending.
  std::vector<Component*> components() const;

  // Named messages: OnMessage(name) of every component of this object (SendMessage) or of this
  // object and all its descendants (BroadcastMessage), disabled components included. Objects
  // inactive in the hierarchy receive nothing. Having no receiver is not an error.
  void SendMessage(std::string_view name);
  void BroadcastMessage(std::string_view name);

  std::string LogContextName() const override { return name_; }

 private:
  friend class Scene;
  friend class Component;
  friend class Engine;
  GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

  void Attach(std::unique_ptr<Component> component);
  void AwakeComponents();  // awakes what is not awoken yet
  void PruneComponents();  // frees destroyed components
  // Calls visit(object) for this object and its descendants while it returns true.
  template <class F>
  bool VisitHierarchy(bool includeInactive, F&& visit) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy())) return true;
    if (!visit(*this)) return false;
    for (const Transform* child : transform_.children())
      if (!child->gameObject().VisitHierarchy(includeInactive, visit)) return false;
    return true;
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool static_ = false;
  bool destroyPending_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
