#pragma once

// The settings component of one interpreter kind Derived: it is made of the kind's plain settings
// S and makes interpreters of class I bound to them. S is a base rather than a member, so the scene
// author sets the fields on the component itself, and the renderers' settings components below
// this layer find S on the scene object without knowing the component.

#include <concepts>
#include <memory>

#include "components/map_interpreter_behaviour.h"
#include "interpretation/map_interpreter_of.h"
#include "interpretation/map_interpreter_settings.h"

namespace DungeonGenerator {

template <class Derived, std::derived_from<MapInterpreterSettings> S,
          std::derived_from<MapInterpreterOf<S>> I>
class MapInterpreterBehaviourOf : public MapInterpreterBehaviour, public S {
 public:
  // The settings as the plain struct; an interpreter made by Generate reads these very values.
  S& Settings() { return *this; }
  const S& Settings() const { return *this; }

  // A new I bound to this component's settings.
  std::shared_ptr<MapInterpreter> Generate() override {
    auto interpreter = std::make_shared<I>();
    interpreter->SetSettings(&Settings());
    return interpreter;
  }

  // Instantiating a template copies the settings.
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  MapInterpreterBehaviourOf() = default;
  MapInterpreterBehaviourOf(const MapInterpreterBehaviourOf&) = default;
};

}  // namespace DungeonGenerator
