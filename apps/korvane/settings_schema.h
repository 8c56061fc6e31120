#pragma once

// The field table of every settings component the tool reads: the generation driver's section,
// each virtual map generator kind, each interpreter kind and each renderer kind, described as
// library/settings/settings_fields.h says. The fields are bound to the plain structs of the
// pipeline (GenerationSettings), the generators (generation/*_settings.h) and the interpreters
// (interpretation/*_settings.h); a renderer's settings are still its component. Each default is
// read from a freshly constructed struct, so it is the code's own.
//
// The settings reader checks a file against this table and sets the fields through its
// bindings, so the table, the reader, the reference text and the JSON rendering for the web page
// all describe the same fields.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "library/settings/settings_fields.h"

namespace korvane_tool {

// A kind of the table with what the tool needs to make its scene component.
struct SettingsComponent : SettingsKind {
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
};

// The sections in file order; for each the components of every kind.
const std::vector<SettingsComponent>& SettingsSchema();
// nullptr when section or kind is unknown; the generator's kind is "".
const SettingsComponent* FindSettingsComponent(std::string_view section, std::string_view kind);
// The kinds a section accepts, in table order ("" alone for the generator section).
std::vector<std::string> KindsOf(std::string_view section);
// The top-level keys of a settings file, in order.
const std::vector<std::string>& SettingsSections();

// The table as JSON text (format "korvane-settings-schema/1"), for the web page and tools.
std::string SettingsSchemaJson();

}  // namespace korvane_tool
