#include "apps/korvane/settings_json_schema.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "apps/korvane/settings_schema.h"

namespace korvane_tool {
namespace {

using Json = nlohmann::ordered_json;

std::string DefinitionName(const SettingsComponent& component) {
  return component.kind.empty() ? component.section : component.section + "." + component.kind;
}

std::string_view AssetWords(AssetKind kind) {
  switch (kind) {
    case AssetKind::ObjectTemplate:
      return "an object template's resource path";
    case AssetKind::Texture:
      return "a texture's resource path";
    case AssetKind::Sprite:
      return "a built-in sprite's name or a registered sprite's resource path";
    case AssetKind::None:
      break;
  }
  return "an asset";
}

std::string VariationsName(AssetKind kind) { return std::string(AssetKindName(kind)) + "Variations"; }

// The bounds the reader enforces: the field's own, else the range of its type.
Json Bounded(Json schema, const SettingsField& field, double typeMin, double typeMax) {
  const double least = field.min ? *field.min : typeMin;
  const double most = field.max ? *field.max : typeMax;
  if (field.type == FieldType::Int) {
    schema["minimum"] = static_cast<std::int64_t>(least);
    schema["maximum"] = static_cast<std::int64_t>(most);
  } else {
    schema["minimum"] = least;
    schema["maximum"] = most;
  }
  return schema;
}

Json FieldSchema(const SettingsField& field) {
  Json schema;
  std::string description = field.meaning;
  if (!field.limit.empty()) description += "; " + field.limit;
  switch (field.type) {
    case FieldType::Bool:
      schema["type"] = "boolean";
      break;
    case FieldType::Int:
      schema = Bounded(Json{{"type", "integer"}}, field, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max());
      description += " (an integer, written without a decimal point)";
      break;
    case FieldType::Float: {
      const double most = std::numeric_limits<float>::max();
      schema = Bounded(Json{{"type", "number"}}, field, -most, most);
      break;
    }
    case FieldType::Enum:
      schema["type"] = "string";
      schema["enum"] = field.enumerators;
      break;
    case FieldType::Asset:
      schema["type"] = Json::array({"string", "null"});
      description += " (" + std::string(AssetWords(field.asset)) + ", or null)";
      break;
    case FieldType::Variations:
      schema["$ref"] = "#/$defs/" + VariationsName(field.asset);
      break;
  }
  schema["default"] = field.defaultValue;
  schema["description"] = description;
  return schema;
}

Json VariationsSchema(AssetKind kind) {
  Json weight{{"type", "integer"},
              {"minimum", std::numeric_limits<std::int32_t>::min()},
              {"maximum", std::numeric_limits<std::int32_t>::max()},
              {"default", 1},
              {"description", "how often this choice is picked against the others (0 or less counts as 1)"}};
  Json record{{"type", "object"},
              {"properties",
               {{"choice",
                 {{"type", Json::array({"string", "null"})},
                  {"description", std::string(AssetWords(kind)) + "; null: the renderer's default"}}},
                {"weight", weight}}},
              {"additionalProperties", false}};
  return Json{{"type", Json::array({"array", "null"})},
              {"items", record},
              {"description",
               "weighted choices for one kind of piece; null or empty: the renderer's built-in default"}};
}

Json ComponentSchema(const SettingsComponent& component) {
  Json properties = Json::object();
  Json required = Json::array();
  if (!component.kind.empty()) {
    properties["kind"] = Json{{"const", component.kind}, {"description", "picks this component"}};
    required.push_back("kind");
  }
  for (const SettingsField& field : component.fields) properties[field.name] = FieldSchema(field);
  Json schema{{"type", "object"}, {"description", component.meaning}, {"properties", std::move(properties)}};
  if (!required.empty()) schema["required"] = std::move(required);
  schema["additionalProperties"] = false;
  return schema;
}

}  // namespace

std::string SettingsJsonSchemaText() {
  Json definitions = Json::object();
  for (const SettingsComponent& component : SettingsSchema())
    definitions[DefinitionName(component)] = ComponentSchema(component);
  for (const AssetKind kind : {AssetKind::ObjectTemplate, AssetKind::Texture, AssetKind::Sprite})
    definitions[VariationsName(kind)] = VariationsSchema(kind);

  Json sections = Json::object();
  sections["assets"] = Json{{"type", "string"},
                            {"description",
                             "an asset manifest, relative to this file's folder, whose templates, textures "
                             "and sprites the variation lists may name"}};
  for (const std::string& section : SettingsSections()) {
    Json kinds = Json::array();
    for (const SettingsComponent& component : SettingsSchema()) {
      if (component.section != section) continue;
      kinds.push_back(Json{{"$ref", "#/$defs/" + DefinitionName(component)}});
    }
    if (kinds.size() == 1 && FindSettingsComponent(section, "")) {
      sections[section] = kinds.front();
    } else {
      sections[section] = Json{{"description", "the component of this stage; \"kind\" picks which"},
                               {"oneOf", std::move(kinds)}};
    }
  }

  Json root;
  root["$schema"] = "https://json-schema.org/draft/2020-12/schema";
  root["title"] = "Korvane settings file";
  root["description"] =
      "The settings of one dungeon for the korvane tool and library (docs/dungeon-files.md). A section "
      "left out keeps its component's defaults (a stage section left out attaches no component). The tool "
      "also checks limits between fields that this schema states only in words.";
  root["type"] = "object";
  root["properties"] = std::move(sections);
  root["additionalProperties"] = false;
  root["$defs"] = std::move(definitions);
  return root.dump(2) + "\n";
}

}  // namespace korvane_tool
