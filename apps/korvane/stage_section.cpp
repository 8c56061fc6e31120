#include "apps/korvane/stage_section.h"

#include "library/settings/json_field_reader.h"
#include "library/settings/settings_error.h"

namespace korvane_tool {

const SettingsComponent& CheckStageSection(const nlohmann::json& section, const std::string& name,
                                           const std::string& file) {
  if (!section.is_object())
    throw SettingsError(file, name, "expected an object, found " + JsonTypeName(section));
  JsonFieldReader reader(section, file, name);
  const std::string kind = reader.ReadKind(KindsOf(name));
  // Dereferenced without a null test: this relies on ReadKind returning one of the kinds it was
  // given, which KindsOf lists for this same section.
  const SettingsComponent& component = *FindSettingsComponent(name, kind);
  reader.CheckAgainst(component);
  return component;
}

StageSection ReadInterpreterSection(const nlohmann::json& section, const std::string& file) {
  return StageSection{CheckStageSection(section, "interpreter", file).kind, section};
}

StageSection ReadPhysicalMapSection(const nlohmann::json& section, const std::string& file) {
  return StageSection{CheckStageSection(section, "physicalMap", file).kind, section};
}

}  // namespace korvane_tool
