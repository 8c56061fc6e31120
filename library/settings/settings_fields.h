#pragma once

// The description of the settings a file may give: for each kind of each section ("generator",
// "virtualMapGenerator", "interpreter", "physicalMap") its fields with name, type, default,
// bounds, the limits that depend on other fields, the meaning, and the binding that reads and
// writes the field on the kind's plain settings struct. The reader checks a file against it
// (json_field_reader.h) and reads each section into a fresh struct.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvane_tool {

enum class FieldType { Bool, Int, Float, Enum, Asset, Variations };

// What an Asset field or the "choice" of a variation record names.
enum class AssetKind { None, ObjectTemplate, Texture, Sprite };

std::string_view FieldTypeName(FieldType type);
std::string_view AssetKindName(AssetKind kind);

struct SettingsField {
  std::string name;
  FieldType type = FieldType::Bool;
  // As a settings file would write it; null for an asset or list the renderer fills with its
  // built-in default when the file leaves it out.
  nlohmann::ordered_json defaultValue;
  // Enum: the enumerator names, in value order.
  std::vector<std::string> enumerators;
  // Refused outside these bounds (Int and Float; besides the 32-bit or single-precision range of
  // the type itself).
  std::optional<double> min;
  std::optional<double> max;
  // A limit that depends on other fields, in words (checked once the whole file is read).
  std::string limit;
  // Asset and Variations: what the resource path (or sprite name) must name.
  AssetKind asset = AssetKind::None;
  std::string meaning;

  // The binding. target points at the settings struct of the field's SettingsKind.
  // apply sets the field from a value that has passed CheckSettingsValue; file and key (dotted)
  // name the field in messages (an asset that names nothing is refused by apply).
  std::function<void(void* target, const nlohmann::json& value, const std::string& file,
                     const std::string& key)>
      apply;
  // The field's current value as a settings file would write it (assets by their name).
  std::function<nlohmann::ordered_json(const void* target)> read;
};

// One kind of one section.
struct SettingsKind {
  // "generator", "virtualMapGenerator", "interpreter" or "physicalMap".
  std::string section;
  // The value of the section's "kind" key; empty for the generator section, which has none.
  std::string kind;
  std::string meaning;
  std::vector<SettingsField> fields;

  // The settings struct the fields are bound to.
  std::type_index settingsType = typeid(void);
  // A fresh settings struct (of settingsType) with every field of fieldsJson (already checked)
  // applied; SettingsError for an asset that names nothing.
  std::function<std::shared_ptr<void>(const nlohmann::json& fieldsJson, const std::string& file)>
      readSettings;

  const SettingsField* Find(std::string_view name) const;
};

// The settings of the kind read from fieldsJson (already checked) into S, which must be
// the struct its fields are bound to (std::logic_error otherwise). SettingsError as readSettings.
template <class S>
S ReadSettingsAs(const SettingsKind& kind, const nlohmann::json& fieldsJson, const std::string& file) {
  if (kind.settingsType != typeid(S))
    throw std::logic_error("the settings of " + kind.section + " " + kind.kind +
                           " are not read into this struct");
  return *std::static_pointer_cast<S>(kind.readSettings(fieldsJson, file));
}

}  // namespace korvane_tool
