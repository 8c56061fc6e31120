#pragma once

// Turns the interpreter and physical map sections of a settings file into the components that
// the driver finds beside it. The sections were checked when the file was read; what is left to
// refuse here is what only attaching can tell: a kind that the tool cannot run yet and a
// resource path that names no object template.

#include <string>

#include "apps/korvane/stage_section.h"
#include "engine/game_object.h"

namespace korvane_tool {

// Attaches a StandardMapInterpreterBehaviour with the section's flags. SettingsError for any
// other kind.
void AttachInterpreter(const StageSection& section, engine::GameObject& object, const std::string& file);
// Attaches a Meshes3DPhysicalMapBehaviour with the section's fields and variation lists; the
// built-in assets must be registered first. SettingsError for any other kind or an unknown path.
void AttachPhysicalMap(const StageSection& section, engine::GameObject& object, const std::string& file);

}  // namespace korvane_tool
