#pragma once

// Which interpreter the pieces of a renderer come from. The interpreter's settings component
// lives in components/, above this layer; it is made of its kind's settings struct, so the
// struct is found on the driver's scene object without naming the component.

#include <concepts>

#include "engine/game_object.h"
#include "interpretation/map_interpreter_settings.h"

namespace DungeonGenerator {

// The interpreter settings are of kind S or of a kind derived from it; false for none.
template <std::derived_from<MapInterpreterSettings> S>
bool InterpreterSettingsAre(const MapInterpreterSettings* settings) {
  return dynamic_cast<const S*>(settings) != nullptr;
}

// The object's first interpreter settings (those the driver uses); null when it has none.
inline const MapInterpreterSettings* InterpreterSettingsOn(const engine::GameObject& object) {
  return object.GetComponent<const MapInterpreterSettings>();
}

// The object's first interpreter settings are of kind S or of a kind derived from it; false
// when the object has none.
template <std::derived_from<MapInterpreterSettings> S>
bool InterpreterSettingsAre(const engine::GameObject& object) {
  return InterpreterSettingsAre<S>(InterpreterSettingsOn(object));
}

}  // namespace DungeonGenerator
