#pragma once

// The scene components of the virtual map generator and interpreter sections, made from their
// plain settings, for the build: the driver finds its stages as components beside it.

#include "apps/korvane/settings_file.h"
#include "engine/game_object.h"

namespace korvane_tool {

// The component of the section's kind, holding its settings.
void AttachVirtualMapGenerator(const VirtualMapGeneratorSection& section, engine::GameObject& object);
void AttachInterpreter(const InterpreterSection& section, engine::GameObject& object);

}  // namespace korvane_tool
