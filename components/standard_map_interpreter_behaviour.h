#pragma once

// Settings component of the standard interpreter (blocks for three-dimensional maps); its fields
// are those of StandardMapInterpreterSettings.

#include "components/map_interpreter_behaviour_of.h"
#include "interpretation/standard_map_interpreter.h"
#include "interpretation/standard_map_interpreter_settings.h"

namespace DungeonGenerator {

class StandardMapInterpreterBehaviour
    : public MapInterpreterBehaviourOf<StandardMapInterpreterBehaviour, StandardMapInterpreterSettings,
                                       StandardMapInterpreter> {};

}  // namespace DungeonGenerator
