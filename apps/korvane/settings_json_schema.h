#pragma once

// The settings file as a JSON Schema (draft 2020-12), generated from the field table
// (apps/korvane/settings_schema.h), for editors and validators: every section and kind with its
// fields' types, bounds, enumerators, defaults and meanings; each stage section is a "oneOf" of
// its kinds, told apart by "kind". docs/settings.schema.json is this text.
//
// What a schema cannot say is left to the tool's own check, and said in the descriptions: limits
// between fields (room sizes against the map, the floor positions of all storeys), and that an
// integer field is written without a decimal point (JSON Schema counts 30.0 as an integer).

#include <string>

namespace korvane_tool {

std::string SettingsJsonSchemaText();

}  // namespace korvane_tool
