/*
 * Handles activation, component attachment and message delivery for scene objects. A component is
 * awoken once, when its object is active in a live scene that is not cloning; otherwise it stays
 * unawoken until a later activation or the engine's start phase. Awake and message handlers may
 * change the very lists being walked, which shapes the loops here.
 */
#include "engine/game_object.h"

#include "engine/scene.h"

namespace engine {

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return IsAlive();
}

void GameObject::SetActive(bool active) {
  active_ = active;
  // The flag is stored first because activeInHierarchy reads it. Under an inactive ancestor
  // nothing awakes yet; activating that ancestor walks down to this object.
  if (!active || !scene_->live() || scene_->cloning_ > 0 || !activeInHierarchy()) return;
  VisitHierarchy(false, [](const GameObject& o) {
    const_cast<GameObject&>(o).AwakeComponents();
    return true;
  });
}

Component& GameObject::AddComponentCopy(const Component& original) {
  auto copy = original.Clone();
  Component& ref = *copy;
  Attach(std::move(copy));
  return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  // The owner and list entry are already set, so Awake can use its object. Marking awoken_ before
  // the call stops a nested activation from awaking the component twice.
  if (scene_->live() && scene_->cloning_ == 0 && activeInHierarchy() && !c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
}

void GameObject::AwakeComponents() {
  // Index loop: an Awake may add components.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsAlive() && !c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // An Awake may have destroyed or deactivated this object; the remaining components then stay
    // unawoken.
    if (!IsAlive() || !activeInHierarchy()) return;
  }
}

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> live;
  for (const auto& c : components_)
    if (c->IsAlive()) live.push_back(c.get());
  return live;
}

void GameObject::SendMessage(std::string_view name) {
  if (!activeInHierarchy()) return;
  const std::size_t count = components_.size();
  // Components added by a handler miss this message; the second bound guards against a list that
  // shrank.
  for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsAlive()) c->OnMessage(name);
  }
}

void GameObject::BroadcastMessage(std::string_view name) {
  // Targets are gathered before any handler runs, since handlers may alter the hierarchy.
  // SendMessage checks activity again at delivery.
  std::vector<Ref<GameObject>> targets;
  VisitHierarchy(false, [&](const GameObject& o) {
    targets.emplace_back(const_cast<GameObject*>(&o));
    return true;
  });
  for (const Ref<GameObject>& target : targets)
    if (GameObject* o = target.get()) o->SendMessage(name);
}

void GameObject::PruneComponents() {
  std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
}

}  // namespace engine
