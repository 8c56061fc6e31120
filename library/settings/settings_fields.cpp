#include "library/settings/settings_fields.h"

namespace korvane_tool {

std::string_view FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Bool:
      return "bool";
    case FieldType::Int:
      return "int";
    case FieldType::Float:
      return "float";
    case FieldType::Enum:
      return "enum";
    case FieldType::Asset:
      return "asset";
    case FieldType::Variations:
      return "variations";
  }
  return "?";
}

std::string_view AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::None:
      return "none";
    case AssetKind::ObjectTemplate:
      return "objectTemplate";
    case AssetKind::Texture:
      return "texture";
    case AssetKind::Sprite:
      return "sprite";
  }
  return "?";
}

const SettingsField* SettingsKind::Find(std::string_view name) const {
  for (const SettingsField& field : fields)
    if (field.name == name) return &field;
  return nullptr;
}

}  // namespace korvane_tool
