#pragma once

// The interpreter base for one settings type S. The name carries "Of" because the untemplated
// stage contract is already called MapInterpreter.

#include <concepts>

#include "interpretation/map_interpreter_base.h"
#include "interpretation/map_interpreter_settings.h"
#include "model/errors.h"

namespace DungeonGenerator {

template <std::derived_from<MapInterpreterSettings> S>
class MapInterpreterOf : public MapInterpreterBase {
 public:
  // The settings this interpreter reads; not owned (in a scene they are those of the settings
  // component that made the interpreter, which outlives the generation).
  S* settings = nullptr;

  void SetSettings(S* s) { settings = s; }

  const MapInterpreterSettings& Settings() const override { return RequireSettings(); }

 protected:
  // The settings; an interpreter used without any is a caller's mistake that ends the
  // generation.
  S& RequireSettings() const {
    if (settings == nullptr) throw InvalidOperationError("The map interpreter has no settings.");
    return *settings;
  }
};

}  // namespace DungeonGenerator
