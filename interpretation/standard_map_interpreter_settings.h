#pragma once

// Settings of the standard interpreter (blocks for three-dimensional maps). It adds no settings
// to the common interpreter flags; its own type tells it apart from the other kinds.

#include "interpretation/map_interpreter_settings.h"

namespace DungeonGenerator {

struct StandardMapInterpreterSettings : MapInterpreterSettings {};

}  // namespace DungeonGenerator
