#pragma once

// The settings reference (docs/settings-reference.md), made from the field table
// (settings_schema.h) and the registered built-in assets, so the document cannot drift from
// the code: every field of every component with type, default, range and meaning, then per
// renderer the resource paths (and sprite names) of its built-in assets. "korvane reference"
// prints it; a test compares the committed file with it.

#include <string>

namespace korvane_tool {

std::string SettingsReferenceText();

}  // namespace korvane_tool
