#pragma once

// Which interpreter a renderer's settings component sits beside, on the driver's scene object.
// The interpreter's settings component lives in components/, above this layer; it is made of its
// kind's settings struct, so the struct is found on the object without naming the component.

#include <concepts>

#include "engine/game_object.h"
#include "interpretation/map_interpreter_settings.h"

namespace DungeonGenerator {

// The object's first interpreter settings (those the driver uses) are of kind S or of a kind
// derived from it; false when the object has none.
template <std::derived_from<MapInterpreterSettings> S>
bool InterpreterSettingsAre(const engine::GameObject& object) {
  const S* kind = object.GetComponent<const S>();
  return kind != nullptr && static_cast<const MapInterpreterSettings*>(kind) ==
                                object.GetComponent<const MapInterpreterSettings>();
}

}  // namespace DungeonGenerator
