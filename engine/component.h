#pragma once

// Components: the behaviour and data attached to a scene object.
//
// Derive from ComponentOf<MyComponent> (not Component directly): it supplies the Clone that
// Instantiate uses, by copy construction, so a component's fields are copied like an asset.
// Hooks, all optional:
//   Awake        when the component is added to an active object, or when its object is
//                instantiated or first becomes active in the hierarchy
//   Start        once, in the first frame in which it is enabled and active, before any Update
//   Update       every frame while enabled and active
//   OnGUI        in every GUI pass while enabled and active; draw with engine::Gui::Active()
//   OnTriggerEnter / OnTriggerExit / OnContact   raised by the physics
//   OnMessage    named messages sent by SendMessage / BroadcastMessage
//   OnDestroy    when the component or its object is destroyed (not for template contents)
// References to other objects held in fields (Ref<T>) are copied as they are by Instantiate;
// find your own children again in Awake when a clone needs them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/contact_hit.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class Component : public TrackedObject, public LogContext {
 public:
  virtual ~Component();

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnGUI() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  virtual void OnContact(const ContactHit& /*hit*/) {}
  virtual void OnMessage(std::string_view /*name*/) {}
  virtual void OnDestroy() {}
  virtual std::unique_ptr<Component> Clone() const = 0;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  // The running engine of the object's scene; nullptr inside object templates.
  Engine* engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Starts a routine and runs it up to its first wait; returns an id for StopRoutine.
  // Outside a running scene (object templates) the routine is dropped with a warning.
  int StartRoutine(Routine routine);
  void StopRoutine(int id);
  void StopAllRoutines();
  int RoutineCount() const;

  std::string LogContextName() const override;

 protected:
  Component() = default;
  // Copies carry the settings (enabled) but no owner, routines or lifecycle state.
  Component(const Component& other) : TrackedObject(other), LogContext(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;

  struct RunningRoutine {
    int id = 0;
    Routine routine;
    double resumeAt = 0;
    long long startFrame = 0;
    bool stopped = false;
  };

  void RunRoutineStep(RunningRoutine& r);  // resumes once and records the next wait
  void ResumeRoutines(double gameTime, long long frame);
  void PruneRoutines();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool resuming_ = false;
  int nextRoutineId_ = 1;
  // Boxed so that a routine starting another one cannot move the running one in memory.
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
};

// CRTP helper: implements Clone by copying the derived component.
template <class Derived>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
