#pragma once

// Settings component of the section interpreter (one template per piece of corridor, walls
// included); its fields are those of SectionMapInterpreterSettings. Section maps have no room
// pieces.

#include "components/map_interpreter_behaviour_of.h"
#include "interpretation/section_interpreter.h"
#include "interpretation/section_interpreter_settings.h"

namespace DungeonGenerator {

class SectionMapInterpreterBehaviour
    : public MapInterpreterBehaviourOf<SectionMapInterpreterBehaviour, SectionMapInterpreterSettings,
                                       SectionMapInterpreter> {
 public:
  bool SupportsRooms() const override { return false; }
};

}  // namespace DungeonGenerator
