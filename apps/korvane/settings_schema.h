#pragma once

// The field table of every settings component the tool reads: the generation driver's section,
// each virtual map generator kind, each interpreter kind and each renderer kind. For every field
// it holds the name, the type, the construction default (read from a freshly constructed
// settings struct, so it is the code's own), the enforced bounds, the limits that depend on other
// fields, the meaning, and the binding that reads and writes the field on its settings struct:
// the plain structs of the pipeline (GenerationSettings), the generators (generation/*_settings.h)
// and the interpreters (interpretation/*_settings.h); a renderer's settings are still its
// component.
//
// The settings reader checks a file against this table and sets the fields through its
// bindings, so the table, the reader, the reference text and the JSON rendering for the web page
// all describe the same fields.

#include <cstdint>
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

#include "engine/game_object.h"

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

  // The binding. target points at the settings struct of the field's SettingsComponent.
  // apply sets the field from a value that has passed CheckSettingsValue; file and key (dotted)
  // name the field in messages (an asset that names nothing is refused by apply).
  std::function<void(void* target, const nlohmann::json& value, const std::string& file,
                     const std::string& key)>
      apply;
  // The field's current value as a settings file would write it (assets by their name).
  std::function<nlohmann::ordered_json(const void* target)> read;
};

struct SettingsComponent {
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

  // Attaches a component of this kind to object, made of the settings that readSettings gives for
  // fieldsJson: the fields are applied to a detached struct first, so a refused asset attaches
  // nothing. Empty for the generator section. Returns the attached component.
  std::function<engine::Component*(engine::GameObject& object, const nlohmann::json& fieldsJson,
                                   const std::string& file)>
      attach;

  // Where the settings struct is the component itself (the renderers): the component of this kind
  // on object, or nullptr. Empty otherwise.
  std::function<const void*(const engine::GameObject& object)> findOn;
  // Where the component is made of the settings struct (the generators, the interpreters): a copy
  // of the settings of this kind's component on object, or nullptr. Empty otherwise.
  std::function<std::shared_ptr<const void>(const engine::GameObject& object)> settingsOn;

  const SettingsField* Find(std::string_view name) const;
};

// The sections in file order; for each the components of every kind.
const std::vector<SettingsComponent>& SettingsSchema();
// nullptr when section or kind is unknown; the generator's kind is "".
const SettingsComponent* FindSettingsComponent(std::string_view section, std::string_view kind);
// The kinds a section accepts, in table order ("" alone for the generator section).
std::vector<std::string> KindsOf(std::string_view section);
// The top-level keys of a settings file, in order.
const std::vector<std::string>& SettingsSections();

// The settings of component's kind read from fieldsJson (already checked) into S, which must be
// the struct its fields are bound to (std::logic_error otherwise). SettingsError as readSettings.
template <class S>
S ReadSettingsAs(const SettingsComponent& component, const nlohmann::json& fieldsJson,
                 const std::string& file) {
  if (component.settingsType != typeid(S))
    throw std::logic_error("the settings of " + component.section + " " + component.kind +
                           " are not read into this struct");
  return *std::static_pointer_cast<S>(component.readSettings(fieldsJson, file));
}

// The table as JSON text (format "korvane-settings-schema/1"), for the web page and tools.
std::string SettingsSchemaJson();

}  // namespace korvane_tool
