#include "apps/korvane/settings_schema.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace korvane_tool {
namespace {

TEST(SettingsSchema, HasEveryComponentKindOnce) {
  std::set<std::string> seen;
  for (const SettingsComponent& component : SettingsSchema())
    EXPECT_TRUE(seen.insert(component.section + "/" + component.kind).second) << component.kind;
  const std::set<std::string> expected = {"generator/",
                                          "virtualMapGenerator/Digging",
                                          "virtualMapGenerator/BSP",
                                          "interpreter/Standard",
                                          "interpreter/TileMap",
                                          "interpreter/Section",
                                          "physicalMap/Meshes3D",
                                          "physicalMap/Sprites2D",
                                          "physicalMap/Sprites3D",
                                          "physicalMap/Templates2D",
                                          "physicalMap/TemplateSections",
                                          "physicalMap/TemplateOrientedSections"};
  EXPECT_EQ(seen, expected);
}

TEST(SettingsSchema, FieldNamesAreUniquePerComponentAndEveryFieldHasAMeaning) {
  for (const SettingsComponent& component : SettingsSchema()) {
    std::set<std::string> names;
    for (const SettingsField& field : component.fields) {
      EXPECT_TRUE(names.insert(field.name).second) << component.kind << "." << field.name;
      EXPECT_FALSE(field.meaning.empty()) << component.kind << "." << field.name;
      EXPECT_TRUE(field.apply && field.read) << field.name;
    }
  }
}

// The defaults come from constructed components; a few are pinned here so that a table that
// read the wrong member would show.
TEST(SettingsSchema, DefaultsAreTheComponentsOwn) {
  struct Case {
    const char* section;
    const char* kind;
    const char* field;
    nlohmann::ordered_json value;
  };
  const Case cases[] = {
      {"generator", "", "MapWidth", 2},
      {"generator", "", "mapDimensionsType", "TWO_DEE"},
      {"generator", "", "numberOfStoreys", 1},
      {"virtualMapGenerator", "Digging", "maximumDistanceBetweenStartAndEnd", 100.0},
      {"virtualMapGenerator", "Digging", "algorithmChoice", "RecursiveBacktracker"},
      {"virtualMapGenerator", "BSP", "nSplits", 3},
      {"virtualMapGenerator", "BSP", "roomSizeMaxRange", 0.8},
      {"interpreter", "TileMap", "fillWithFloors", false},
      {"physicalMap", "Meshes3D", "storeySeparationHeight", 1.0},
      {"physicalMap", "Sprites2D", "tileSize", 4.0},
      {"physicalMap", "Sprites3D", "tileSize", 0},
      {"physicalMap", "Meshes3D", "mapPlaneOrientation", "XZ"},
      {"physicalMap", "Meshes3D", "corridorFloorVariations", nullptr},
  };
  for (const Case& c : cases) {
    const SettingsComponent* component = FindSettingsComponent(c.section, c.kind);
    ASSERT_NE(component, nullptr) << c.kind;
    const SettingsField* field = component->Find(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    EXPECT_EQ(field->defaultValue, c.value) << c.kind << "." << c.field;
  }
}

TEST(SettingsSchema, JsonRenderingListsEveryFieldWithTypeAndDefault) {
  const auto json = nlohmann::json::parse(SettingsSchemaJson());
  EXPECT_EQ(json.at("format"), "korvane-settings-schema/1");
  ASSERT_EQ(json.at("components").size(), SettingsSchema().size());
  for (std::size_t i = 0; i < SettingsSchema().size(); ++i) {
    const SettingsComponent& component = SettingsSchema()[i];
    const auto& rendered = json["components"][i];
    EXPECT_EQ(rendered.at("section"), component.section);
    ASSERT_EQ(rendered.at("fields").size(), component.fields.size());
    for (std::size_t j = 0; j < component.fields.size(); ++j) {
      const auto& f = rendered["fields"][j];
      EXPECT_EQ(f.at("name"), component.fields[j].name);
      EXPECT_EQ(f.at("type"), std::string(FieldTypeName(component.fields[j].type)));
      EXPECT_TRUE(f.contains("default"));
    }
  }
  const auto& mapWidth = json["components"][0]["fields"][0];
  EXPECT_EQ(mapWidth.at("min"), 1);
  EXPECT_EQ(json["components"][0]["fields"][4].at("enumerators"), nlohmann::json({"TWO_DEE", "THREE_DEE"}));
}

}  // namespace
}  // namespace korvane_tool
