#pragma once

// The fields every settings section and kind declares, with their defaults and ranges, as plain
// records. They are read from the same field table the settings reader checks files against
// (and `korvane reference` prints), so what a record says is what a settings file is held to.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/export.h"

namespace korvane {

enum class FieldType { Bool, Int, Float, Enum, Asset, Variations };

// One field of a section's kind.
struct FieldInfo {
  // The key in the settings file and in Section::Set.
  std::string name;
  FieldType type = FieldType::Bool;
  // "bool", "int", "float", "enum", "asset" or "variations".
  std::string typeName;
  // The construction default as a settings file writes it ("true", "12", "0.8", "\"XZ\""); "null"
  // for an asset or list the renderer fills with its built-in default when it is left out.
  std::string defaultJson;
  // Int and Float: a value outside these bounds is refused (besides the range of the type itself).
  std::optional<double> min;
  std::optional<double> max;
  // Enum: the enumerator names, in value order.
  std::vector<std::string> enumerators;
  // A limit that depends on other fields, in words; empty when there is none.
  std::string limit;
  // Asset and Variations: what the resource path names ("objectTemplate", "texture", "sprite");
  // empty otherwise.
  std::string assetKind;
  std::string meaning;
};

// The sections of a settings file, in file order: "generator", "virtualMapGenerator",
// "interpreter", "physicalMap".
KORVANE_API std::vector<std::string> SectionNames();
// The kinds a section accepts ("Digging", "BSP", ...); "" alone for "generator", which has no kind.
// SettingsError naming the section when it is unknown.
KORVANE_API std::vector<std::string> KindsOf(std::string_view section);
// The section a stage kind belongs to ("Digging" -> "virtualMapGenerator"); empty when no section
// has that kind.
KORVANE_API std::string SectionOfKind(std::string_view kind);
// Every field of the section's kind, in table order; kind is "" for "generator". SettingsError
// naming the section or kind when either is unknown.
KORVANE_API std::vector<FieldInfo> FieldsOf(std::string_view section, std::string_view kind = "");
// One field, or nothing when the section's kind has no field of that name.
KORVANE_API std::optional<FieldInfo> FindField(std::string_view section, std::string_view kind,
                                               std::string_view name);

}  // namespace korvane
