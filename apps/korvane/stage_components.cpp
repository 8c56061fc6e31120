#include "apps/korvane/stage_components.h"

#include "apps/korvane/settings_schema.h"
#include "library/settings/settings_error.h"

namespace korvane_tool {
namespace {

void Attach(std::string_view sectionName, const StageSection& section, engine::GameObject& object,
            const std::string& file) {
  const SettingsComponent* component = FindSettingsComponent(sectionName, section.kind);
  // The section reader admits only the table's kinds; this guards a reader that was not used.
  if (!component)
    throw SettingsError(file, std::string(sectionName) + ".kind", "unknown kind " + QuotedText(section.kind));
  component->attach(object, section.fields, file);
}

}  // namespace

void AttachInterpreter(const StageSection& section, engine::GameObject& object, const std::string& file) {
  Attach("interpreter", section, object, file);
}

void AttachPhysicalMap(const StageSection& section, engine::GameObject& object, const std::string& file) {
  Attach("physicalMap", section, object, file);
}

}  // namespace korvane_tool
