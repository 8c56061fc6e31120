#include "korvane/fields.h"

#include "apps/korvane/settings_schema.h"
#include "korvane/settings.h"
#include "library/settings/name_suggestion.h"
#include "library/settings/settings_error.h"

namespace korvane {
namespace {

// The switch has no default, so a compiler can warn when the table's enum gains a value; the final
// return only serves values outside the listed cases.
FieldType PublicType(korvane_tool::FieldType type) {
  switch (type) {
    case korvane_tool::FieldType::Bool:
      return FieldType::Bool;
    case korvane_tool::FieldType::Int:
      return FieldType::Int;
    case korvane_tool::FieldType::Float:
      return FieldType::Float;
    case korvane_tool::FieldType::Enum:
      return FieldType::Enum;
    case korvane_tool::FieldType::Asset:
      return FieldType::Asset;
    case korvane_tool::FieldType::Variations:
      return FieldType::Variations;
  }
  return FieldType::Bool;
}

FieldInfo InfoOf(const korvane_tool::SettingsField& field) {
  FieldInfo info;
  info.name = field.name;
  info.type = PublicType(field.type);
  info.typeName = std::string(korvane_tool::FieldTypeName(field.type));
  // The default is handed over as text, so callers need no JSON type of their own.
  info.defaultJson = field.defaultValue.dump();
  info.min = field.min;
  info.max = field.max;
  info.enumerators = field.enumerators;
  info.limit = field.limit;
  // For other fields the entry keeps the value a new FieldInfo starts with.
  if (field.asset != korvane_tool::AssetKind::None)
    info.assetKind = std::string(korvane_tool::AssetKindName(field.asset));
  info.meaning = field.meaning;
  return info;
}

bool IsSection(std::string_view section) {
  for (const std::string& s : korvane_tool::SettingsSections())
    if (s == section) return true;
  return false;
}

// The table's component of section and kind; SettingsError naming the section or kind otherwise.
const korvane_tool::SettingsComponent& ComponentOf(std::string_view section, std::string_view kind) {
  // Checked first, so a misspelt section is reported as such and not as an unknown kind.
  if (!IsSection(section))
    throw SettingsError("settings", std::string(section),
                        "settings: " + korvane_tool::QuotedText(section) + ": unknown section" +
                            korvane_tool::SuggestionText(section, korvane_tool::SettingsSections()));
  const korvane_tool::SettingsComponent* component = korvane_tool::FindSettingsComponent(section, kind);
  if (!component) {
    // Names the entry at fault: for a section called x the key reads x.kind.
    const std::string key = std::string(section) + ".kind";
    throw SettingsError("settings", key,
                        "settings: key " + korvane_tool::QuotedText(key) + ": unknown kind " +
                            korvane_tool::QuotedText(kind) +
                            korvane_tool::SuggestionText(kind, korvane_tool::KindsOf(section)));
  }
  return *component;
}

}  // namespace

std::vector<std::string> SectionNames() { return korvane_tool::SettingsSections(); }

std::vector<std::string> KindsOf(std::string_view section) {
  // Called only for its exception; the test in front keeps a valid section from failing over the
  // empty kind.
  if (!IsSection(section)) ComponentOf(section, "");  // throws naming the section
  return korvane_tool::KindsOf(section);
}

std::string SectionOfKind(std::string_view kind) {
  // Answered before the search, so a component whose kind is empty can never match.
  if (kind.empty()) return {};
  for (const korvane_tool::SettingsComponent& component : korvane_tool::SettingsSchema())
    if (component.kind == kind) return component.section;
  return {};
}

std::vector<FieldInfo> FieldsOf(std::string_view section, std::string_view kind) {
  std::vector<FieldInfo> fields;
  for (const korvane_tool::SettingsField& field : ComponentOf(section, kind).fields)
    fields.push_back(InfoOf(field));
  return fields;
}

std::optional<FieldInfo> FindField(std::string_view section, std::string_view kind, std::string_view name) {
  const korvane_tool::SettingsField* field = ComponentOf(section, kind).Find(name);
  // Only the field name can be missing at this point, since an unknown section or kind has already
  // thrown.
  if (!field) return std::nullopt;
  return InfoOf(*field);
}

}  // namespace korvane
