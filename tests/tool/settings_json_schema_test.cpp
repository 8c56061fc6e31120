// The settings file's JSON Schema is generated from the field table: every component and field
// is in it with its type, bounds and default; docs/settings.schema.json is the generated text.

#include "apps/korvane/settings_json_schema.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "apps/korvane/settings_schema.h"

namespace korvane_tool {
namespace {

using Json = nlohmann::ordered_json;

std::string DefinitionOf(const SettingsComponent& component) {
  return component.kind.empty() ? component.section : component.section + "." + component.kind;
}

TEST(SettingsJsonSchema, EveryFieldHasItsTypeBoundsAndDefault) {
  const Json schema = Json::parse(SettingsJsonSchemaText());
  EXPECT_EQ(schema["$schema"], "https://json-schema.org/draft/2020-12/schema");
  for (const SettingsComponent& component : SettingsSchema()) {
    SCOPED_TRACE(DefinitionOf(component));
    const Json& definition = schema["$defs"][DefinitionOf(component)];
    ASSERT_TRUE(definition.is_object());
    EXPECT_EQ(definition["additionalProperties"], false);
    const Json& properties = definition["properties"];
    EXPECT_EQ(properties.size(), component.fields.size() + (component.kind.empty() ? 0 : 1));
    if (!component.kind.empty()) {
      EXPECT_EQ(properties["kind"]["const"], component.kind);
    }
    for (const SettingsField& field : component.fields) {
      SCOPED_TRACE(field.name);
      const Json& property = properties[field.name];
      EXPECT_EQ(property["default"], field.defaultValue);
      EXPECT_NE(property["description"].get<std::string>().find(field.meaning), std::string::npos);
      switch (field.type) {
        case FieldType::Bool:
          EXPECT_EQ(property["type"], "boolean");
          break;
        case FieldType::Int:
          EXPECT_EQ(property["type"], "integer");
          if (field.min) {
            EXPECT_EQ(property["minimum"].get<double>(), *field.min);
          }
          if (field.max) {
            EXPECT_EQ(property["maximum"].get<double>(), *field.max);
          }
          break;
        case FieldType::Float:
          EXPECT_EQ(property["type"], "number");
          break;
        case FieldType::Enum:
          EXPECT_EQ(property["enum"], Json(field.enumerators));
          break;
        case FieldType::Asset:
          EXPECT_EQ(property["type"], Json::array({"string", "null"}));
          break;
        case FieldType::Variations:
          EXPECT_EQ(property["$ref"], "#/$defs/" + std::string(AssetKindName(field.asset)) + "Variations");
          break;
      }
    }
  }
}

TEST(SettingsJsonSchema, EachStageSectionIsOneOfItsKinds) {
  const Json schema = Json::parse(SettingsJsonSchemaText());
  for (const char* section : {"virtualMapGenerator", "interpreter", "physicalMap"}) {
    Json expected = Json::array();
    for (const std::string& kind : KindsOf(section))
      expected.push_back(Json{{"$ref", "#/$defs/" + std::string(section) + "." + kind}});
    EXPECT_EQ(schema["properties"][section]["oneOf"], expected) << section;
  }
  EXPECT_EQ(schema["properties"]["generator"]["$ref"], "#/$defs/generator");
  EXPECT_EQ(schema["additionalProperties"], false);
}

// docs/settings.schema.json is the generated text; regenerate it with
// "korvane schema --json-schema > docs/settings.schema.json" when the table changes.
TEST(SettingsJsonSchema, TheCommittedFileIsTheGeneratedText) {
  std::ifstream in(std::string(KORVANE_TEST_DATA_DIR) + "/../../docs/settings.schema.json", std::ios::binary);
  ASSERT_TRUE(in) << "docs/settings.schema.json is missing";
  std::ostringstream committed;
  committed << in.rdbuf();
  EXPECT_EQ(committed.str(), SettingsJsonSchemaText())
      << "regenerate with: korvane schema --json-schema > docs/settings.schema.json";
}

}  // namespace
}  // namespace korvane_tool
