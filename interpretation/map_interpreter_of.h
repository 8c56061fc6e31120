#pragma once

// The interpreter base for one settings component type T. The name carries "Of" because the
// untemplated stage contract is already called MapInterpreter.

#include <concepts>

#include "interpretation/map_interpreter_base.h"
#include "interpretation/map_interpreter_behaviour.h"
#include "model/errors.h"

namespace DungeonGenerator {

template <std::derived_from<MapInterpreterBehaviour> T>
class MapInterpreterOf : public MapInterpreterBase {
 public:
  // The settings component this interpreter was made by; not owned (it lives with its scene
  // object, which outlives the generation).
  T* behaviour = nullptr;

  void SetBehaviour(T* b) { behaviour = b; }

  const MapInterpreterBehaviour& Settings() const override {
    if (behaviour == nullptr) throw InvalidOperationError("The map interpreter has no settings component.");
    return *behaviour;
  }
};

}  // namespace DungeonGenerator
