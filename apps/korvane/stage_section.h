#pragma once

// The stage sections of a settings file (virtual map generator, interpreter, physical map).
// A section is checked against the fields its kind declares in the settings table (names, JSON
// types, bounds, enumerator names, variation lists); the interpreter and physical map sections
// are then kept as read until later stages attach their components, so a bad file is refused the
// same way whichever stage it is meant for.

#include <string>

#include <nlohmann/json.hpp>

#include "apps/korvane/settings_schema.h"

namespace korvane_tool {

struct StageSection {
  // The concrete component ("Standard", "Meshes3D", ...).
  std::string kind;
  // The section as written, kind included; every key has been checked.
  nlohmann::json fields;
};

// The component of the section's kind, once its kind and every key are checked. SettingsError
// naming file and key: not an object, an unknown or missing kind, an unknown key, a wrong type,
// a value out of bounds, an unknown enumerator name, a malformed variation entry.
const SettingsComponent& CheckStageSection(const nlohmann::json& section, const std::string& name,
                                           const std::string& file);

StageSection ReadInterpreterSection(const nlohmann::json& section, const std::string& file);
StageSection ReadPhysicalMapSection(const nlohmann::json& section, const std::string& file);

}  // namespace korvane_tool
