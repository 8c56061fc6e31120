#pragma once

// The settings component of one renderer kind Derived: it is made of the kind's settings S and
// makes physical maps of class M bound to them, building under this component's object. S is a
// base rather than a member, so the scene author sets the fields on the component itself, and
// the tool finds S on the scene object without knowing the component.

#include <concepts>
#include <memory>
#include <utility>
#include <vector>

#include "components/physical_map_behaviour.h"
#include "components/piece_scene_builder.h"
#include "engine/game_object.h"
#include "physical/interpreter_settings_kind.h"
#include "physical/physical_map_of.h"
#include "physical/physical_map_settings.h"

namespace DungeonGenerator {

template <class Derived, std::derived_from<PhysicalMapSettings> S, std::derived_from<PhysicalMapOf<S>> M>
class PhysicalMapBehaviourOf : public PhysicalMapBehaviour, public S {
 public:
  // The settings as their own class; a map made by Generate reads these very values.
  S& Settings() { return *this; }
  const S& Settings() const { return *this; }
  PhysicalMapSettings& RendererSettings() override { return *this; }

  using S::CheckDefaults;
  bool CheckDefaults() override { return S::CheckDefaults(InterpreterSettingsOn(this->gameObject())); }

  // The lines of the settings name this component's object.
  const base::LogContext* SettingsLogContext() const override { return this; }

  // A new M bound to this component's settings, building its scene under its object.
  std::shared_ptr<PhysicalMap> Generate(const std::vector<std::shared_ptr<VirtualMap>>& maps,
                                        GenerationDriver* generator,
                                        std::shared_ptr<MapInterpreter> interpreter) override {
    return GenerateScenePhysicalMapOf<M>(&Settings(), this->gameObject(), maps, generator,
                                         std::move(interpreter));
  }

  // Instantiating a template copies the settings.
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  PhysicalMapBehaviourOf() = default;
  PhysicalMapBehaviourOf(const PhysicalMapBehaviourOf&) = default;
};

}  // namespace DungeonGenerator
