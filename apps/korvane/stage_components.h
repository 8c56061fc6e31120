#pragma once

// Turns the interpreter and physical map sections of a settings file into the components that
// the driver finds beside it. The sections were checked when the file was read; what is left to
// refuse here is what only attaching can tell: an asset (resource path, or sprite name for the
// 2D sprite renderer) that names nothing.

#include <string>

#include "apps/korvane/stage_section.h"
#include "engine/game_object.h"

namespace korvane_tool {

// Attaches the interpreter of the section's kind (Standard, TileMap, Section) with its flags.
void AttachInterpreter(const StageSection& section, engine::GameObject& object, const std::string& file);
// Attaches the renderer of the section's kind with its fields and variation lists; the built-in
// assets must be registered first. SettingsError for an asset that is not there, in which case
// nothing is attached.
void AttachPhysicalMap(const StageSection& section, engine::GameObject& object, const std::string& file);

}  // namespace korvane_tool
