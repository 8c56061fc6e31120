#pragma once

// Settings of the section interpreter (one template per piece of corridor, walls included). It
// adds no settings to the common interpreter flags; its own type tells it apart from the other
// kinds.

#include "interpretation/map_interpreter_settings.h"

namespace DungeonGenerator {

struct SectionMapInterpreterSettings : MapInterpreterSettings {};

}  // namespace DungeonGenerator
