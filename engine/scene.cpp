/*
 * Owns the scene's objects from creation to release. Destruction has two stages: ending an object
 * or component makes it read as missing, while its memory stays in place until ReleaseDestroyed.
 * In a live scene Destroy only queues, and RunDeferredDestruction does the ending, so it has to
 * run before ReleaseDestroyed for the memory to go in the same frame. Cloning builds a whole
 * hierarchy before waking its components.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/object_template.h"

namespace engine {

Scene::~Scene() {
  tearingDown_ = true;
  if (live()) {
    // OnDestroy callbacks run here while every object's memory still exists; storage is cleared
    // last, so a callback may look at objects that have already ended.
    for (GameObject* root : RootObjects()) EndObject(*root);
  }
  // Template contents get no OnDestroy, but references to them must still read as missing.
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      c->StopAllRoutines();
      c->EndLife();
    }
    o->EndLife();
  }
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name) {
  // The vector holds pointers, so growth moves those and not the objects. The returned reference
  // stays valid until the object is ended and released.
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  return *objects_.back();
}

// Copies depth first, adding each parent to created ahead of its children, which later becomes the
// order of waking.
GameObject& Scene::CloneHierarchy(const GameObject& original, Transform* parent,
                                  std::vector<GameObject*>& created) {
  GameObject& copy = CreateObject(original.name());
  created.push_back(&copy);
  copy.tag_ = original.tag_;
  copy.active_ = original.active_;
  copy.static_ = original.static_;
  const Transform& from = original.transform_;
  Transform& to = copy.transform_;
  // Fields are copied directly because the rotation setters would change the Euler state: an angle
  // the caller set as 370 must read as 370 on the clone too.
  to.localPosition_ = from.localPosition_;
  to.localRotation_ = from.localRotation_;
  to.localScale_ = from.localScale_;
  to.localEuler_ = from.localEuler_;
  to.eulerSetByCaller_ = from.eulerSetByCaller_;
  if (parent) {
    // Linked by hand, since the copied local pose is already relative to this parent and needs no
    // conversion.
    to.parent_ = parent;
    parent->children_.push_back(&to);
  }
  for (const auto& c : original.components_)
    if (c->IsAlive()) copy.AddComponentCopy(*c);
  for (const Transform* child : from.children_)
    if (child->gameObject().IsAlive()) CloneHierarchy(child->gameObject(), &to, created);
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, std::optional<Vector3> position,
                               std::optional<Quaternion> rotation, Transform* parent) {
  std::vector<GameObject*> created;
  ++cloning_;
  // Cloned without the parent at first. If parent lies inside the original, attaching early would
  // add the clone to the hierarchy being walked.
  GameObject& root = CloneHierarchy(original, nullptr, created);
  // Attach before posing: SetPosition and SetRotation convert world values through the current
  // parent. Passing false keeps the local values, and a parent from another scene is refused by
  // SetParent, leaving the clone at the root.
  if (parent) root.transform_.SetParent(parent, false);
  if (position) root.transform_.SetPosition(*position);
  if (rotation) root.transform_.SetRotation(*rotation);
  --cloning_;
  if (live() && cloning_ == 0) {
    for (GameObject* o : created)
      if (o->IsAlive() && o->activeInHierarchy()) o->AwakeComponents();
  }
  return root;
}

GameObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, std::optional<Vector3> position,
                               std::optional<Quaternion> rotation, Transform* parent) {
  return Instantiate(objectTemplate.root(), position, rotation, parent);
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
      // "A/B/C" splits into root "A" and remainder "B/C". Roots sharing the name are tried in turn
      // until one leads to an active target; the root's own state is not tested separately.
      if (!o->IsAlive() || o->transform_.parent() || o->name() != rootName) continue;
      if (Transform* t = o->transform_.Find(nameOrPath.substr(slash + 1)))
        if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
  }
  for (const auto& o : objects_)
    if (o->name() == nameOrPath && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_)
    if (o->tag() == tag && o->activeInHierarchy()) found.push_back(o.get());
  return found;
}

// The result is a separate list, so callers can end or create objects while walking it.
std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (o->IsAlive() && !o->transform_.parent()) roots.push_back(o.get());
  return roots;
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> all;
  for (const auto& o : objects_)
    if (o->IsAlive()) all.push_back(o.get());
  return all;
}

std::size_t Scene::ObjectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->IsAlive(); }));
}

void Scene::Destroy(GameObject& object) {
  // A second request for the same object is dropped, so it is queued once.
  if (!object.IsAlive() || object.destroyPending_) return;
  // A scene without an engine has no frame loop to run the queue, so the object ends at once.
  if (!live()) return DestroyImmediate(object);
  object.destroyPending_ = true;
  pendingObjects_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  if (!component.IsAlive() || component.destroyPending_) return;
  if (!live()) return DestroyImmediate(component);
  component.destroyPending_ = true;
  pendingComponents_.emplace_back(&component);
}

void Scene::DestroyImmediate(GameObject& object) { EndObject(object); }

void Scene::DestroyImmediate(Component& component) {
  if (!component.IsAlive()) return;
  // Runs before EndLife so that the callback still sees its component as alive.
  if (live()) component.OnDestroy();
  component.StopAllRoutines();
  component.EndLife();
}

void Scene::EndObject(GameObject& object) {
  if (!object.IsAlive()) return;
  // Collected before the links change, giving the later passes a fixed list even if callbacks
  // rearrange the hierarchy.
  std::vector<GameObject*> subtree;
  object.VisitHierarchy(true, [&](const GameObject& o) {
    subtree.push_back(const_cast<GameObject*>(&o));
    return true;
  });
  // Detach first so that the rest of the scene never sees a half-destroyed child.
  Transform& t = object.transform_;
  if (t.parent_) t.parent_->RemoveChild(&t);
  t.parent_ = nullptr;
  if (live()) {
    // All callbacks finish before the next loop ends anything, so an OnDestroy can still reach the
    // other objects of its subtree.
    for (GameObject* o : subtree) {
      // An earlier callback may have ended this object through DestroyImmediate.
      if (!o->IsAlive()) continue;
      // Indexed, because OnDestroy may add components and a growing vector would invalidate
      // iterators.
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->IsAlive()) c->OnDestroy();
      }
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      c->StopAllRoutines();
      c->EndLife();
    }
    o->EndLife();
  }
}

void Scene::RunDeferredDestruction() {
  // Index loops: an OnDestroy may request more destructions, which run in this same pass.
  for (std::size_t i = 0; i < pendingComponents_.size(); ++i)
    if (Component* c = pendingComponents_[i].get()) DestroyImmediate(*c);
  for (std::size_t i = 0; i < pendingObjects_.size(); ++i)
    if (GameObject* o = pendingObjects_[i].get()) EndObject(*o);
  pendingComponents_.clear();
  pendingObjects_.clear();
}

void Scene::ReleaseDestroyed() {
  for (auto& o : objects_)
    if (o->IsAlive()) o->PruneComponents();
  // Survivors keep their relative order, which the creation-order walks depend on. Raw pointers to
  // the removed objects dangle from here on.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

}  // namespace engine
