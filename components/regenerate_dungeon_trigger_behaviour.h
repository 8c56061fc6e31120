#pragma once

// The exit trigger: a body entering its trigger volume makes the runtime generator build a new
// dungeon, which destroys this trigger with the old one and places a new one at the new exit.

#include "engine/component.h"
#include "engine/object_ref.h"

namespace DungeonGenerator {

class RuntimeGeneratorBehaviour;

class RegenerateDungeonTriggerBehaviour : public engine::ComponentOf<RegenerateDungeonTriggerBehaviour> {
 public:
  engine::Ref<RuntimeGeneratorBehaviour> runtimeGenerator;

  void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace DungeonGenerator
