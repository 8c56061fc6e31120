#pragma once

// The interpreter and physical map sections of a settings file. Their components are attached by
// later stages of the tool; until then a section is checked against the fields its kind declares
// (names, JSON types, enumerator names, variation lists) and kept as read, so a bad file is
// refused the same way whichever stage it is meant for.

#include <string>

#include <nlohmann/json.hpp>

namespace korvane_tool {

struct StageSection {
  // The concrete component ("Standard", "Meshes3D", ...).
  std::string kind;
  // The section as written, kind included; every key has been checked.
  nlohmann::json fields;
};

// Both refuse with a SettingsError naming file and key: an unknown kind or key, a wrong type, an
// unknown enumerator name, a malformed variation entry.
StageSection ReadInterpreterSection(const nlohmann::json& section, const std::string& file);
StageSection ReadPhysicalMapSection(const nlohmann::json& section, const std::string& file);

}  // namespace korvane_tool
