#include "apps/korvane/settings_schema.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/korvane/plain_stage_components.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/settings_reference.h"
#include "apps/korvane/stage_components.h"
#include "engine/image.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "generation/digging_virtual_map_generator_settings.h"
#include "interpretation/tile_map_interpreter_settings.h"
#include "physical/default_assets.h"
#include "pipeline/generation_settings.h"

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
  // Set equality fails both ways, for a kind that vanished and for one that was added, so a new
  // component also needs an entry in the list above. The generator has an empty kind, hence
  // "generator/".
  EXPECT_EQ(seen, expected);
}

TEST(SettingsSchema, FieldNamesAreUniquePerComponentAndEveryFieldHasAMeaning) {
  for (const SettingsComponent& component : SettingsSchema()) {
    // The set starts afresh for each component because components may share a field name, as
    // Sprites2D and Sprites3D do with tileSize.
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
    // A JSON value lets one table hold numbers, strings, booleans and null. Numbers compare by
    // value, so 0 would also match a default of 0.0, but 0.8 has to match exactly: a float widened
    // to double would not.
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

TEST(SettingsSchema, SectionsReadIntoTheStagesPlainSettings) {
  const SettingsComponent& digging = *FindSettingsComponent("virtualMapGenerator", "Digging");
  const auto settings = ReadSettingsAs<DungeonGenerator::DiggingVirtualMapGeneratorSettings>(
      digging, nlohmann::json{{"kind", "Digging"}, {"createRooms", true}, {"maxRooms", 7}}, "plain.json");
  EXPECT_TRUE(settings.createRooms);
  EXPECT_EQ(settings.maxRooms, 7);
  EXPECT_EQ(settings.minRooms, DungeonGenerator::DiggingVirtualMapGeneratorSettings{}.minRooms);

  const SettingsComponent& tileMap = *FindSettingsComponent("interpreter", "TileMap");
  EXPECT_TRUE(ReadSettingsAs<DungeonGenerator::TileMapInterpreterSettings>(
                  tileMap, nlohmann::json{{"kind", "TileMap"}, {"useFake3DWalls", true}}, "plain.json")
                  .useFake3DWalls);
  // A struct other than the kind's own is a mistake of the caller, not of the file.
  EXPECT_THROW(
      ReadSettingsAs<DungeonGenerator::GenerationSettings>(digging, nlohmann::json::object(), "plain.json"),
      std::logic_error);
}

TEST(SettingsSchema, JsonRenderingListsEveryFieldWithTypeAndDefault) {
  const auto json = nlohmann::json::parse(SettingsSchemaJson());
  EXPECT_EQ(json.at("format"), "korvane-settings-schema/1");
  // Sizes are asserted before indexing because operator[] on a const nlohmann array does not check
  // the index. The same goes for the fields below.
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
  // These checks go by position: the first component's first field must have the minimum 1, and
  // its fifth field the two names in this order. Moving fields in the table breaks them.
  const auto& mapWidth = json["components"][0]["fields"][0];
  EXPECT_EQ(mapWidth.at("min"), 1);
  EXPECT_EQ(json["components"][0]["fields"][4].at("enumerators"), nlohmann::json({"TWO_DEE", "THREE_DEE"}));
}

}  // namespace
}  // namespace korvane_tool

namespace korvane_tool {
namespace {

using Json = nlohmann::ordered_json;

// A registered asset of the kind and its name as the field reads it back.
std::pair<std::string, std::string> SomeAsset(AssetKind kind) {
  // Takes the first path that loads as the wanted kind; a Load that gives nothing just moves the
  // loop on. Templates and textures are written as paths but read back by name, while a sprite is
  // written by name, so its pair holds the name twice.
  for (const std::string& path : engine::Resources::PathsUnder("Korvane_Resources")) {
    if (kind == AssetKind::ObjectTemplate)
      if (auto t = engine::Resources::Load<engine::ObjectTemplate>(path)) return {path, t->name()};
    if (kind == AssetKind::Texture)
      if (auto t = engine::Resources::Load<engine::Texture>(path)) return {path, t->name};
    if (kind == AssetKind::Sprite && path.rfind("Korvane_Resources/2D", 0) == 0)
      if (auto s = engine::Resources::Load<engine::Sprite>(path)) return {s->name, s->name};
  }
  ADD_FAILURE() << "no asset of kind " << AssetKindName(kind);
  return {};
}

// A value unlike the default, as the file writes it and as the field reads it back.
std::pair<Json, Json> OtherValue(const SettingsField& field) {
  // Each pair holds the written value first and the expected reading second. Bool, Int and Float
  // compute from the default and need it to be non-null; the asset cases never look at it, so a
  // null default suits them.
  switch (field.type) {
    case FieldType::Bool:
      return {!field.defaultValue.get<bool>(), !field.defaultValue.get<bool>()};
    case FieldType::Int: {
      const auto v = field.defaultValue.get<std::int64_t>() + 1;
      return {v, v};
    }
    case FieldType::Float: {
      const double v = field.defaultValue.get<double>() + 0.25;
      return {v, v};
    }
    case FieldType::Enum: {
      // Picks the last enumerator unless that is the default, and then the first. For
      // mapDimensionsType, with TWO_DEE as default, this gives THREE_DEE. A type with a single
      // enumerator would get its default back.
      const std::string other = field.enumerators.back() == field.defaultValue ? field.enumerators.front()
                                                                               : field.enumerators.back();
      return {other, other};
    }
    case FieldType::Asset: {
      const auto [path, name] = SomeAsset(field.asset);
      return {path, name};
    }
    case FieldType::Variations: {
      const auto [path, name] = SomeAsset(field.asset);
      // The second entry is written without a choice and expected back with an explicit null one,
      // so the list keeps its length and its weights, 3 and 2.
      return {Json::array({Json{{"choice", path}, {"weight", 3}}, Json{{"weight", 2}}}),
              Json::array({Json{{"choice", name}, {"weight", 3}}, Json{{"choice", nullptr}, {"weight", 2}}})};
    }
  }
  return {};
}

// The reader sets every field of the table, and only through the table: a file that gives one
// field a value unlike its default ends with exactly that value in the component.
TEST(SettingsSchema, EveryFieldOfTheTableIsSetByTheReader) {
  DungeonGenerator::RegisterDefaultAssets();
  for (const SettingsComponent& component : SettingsSchema()) {
    for (const SettingsField& field : component.fields) {
      SCOPED_TRACE(component.section + "/" + component.kind + "." + field.name);
      const auto [written, expected] = OtherValue(field);
      Json section = Json::object();
      if (!component.kind.empty()) section["kind"] = component.kind;
      section[field.name] = written;
      Json root = {{component.section, section}};
      // Room sizes and counts may not exceed the map.
      if (component.section != "generator") root["generator"] = {{"MapWidth", 16}, {"MapHeight", 16}};
      ToolSettings settings = ParseSettings(root.dump(), "all.json");
      const void* target = &settings.generator;
      // The components the build makes of what was read.
      engine::Scene scene;
      engine::GameObject& object = scene.CreateObject(kGeneratorObjectName);
      if (component.section == "virtualMapGenerator")
        AttachVirtualMapGenerator(*settings.virtualMapGenerator, object);
      if (component.section == "interpreter") AttachInterpreter(*settings.interpreter, object);
      if (component.section == "physicalMap") AttachPhysicalMap(*settings.physicalMap, object, "all.json");
      std::shared_ptr<const void> attached;
      if (component.findOn) target = component.findOn(object);
      if (component.settingsOn) {
        attached = component.settingsOn(object);
        target = attached.get();
      }
      ASSERT_NE(target, nullptr);
      // The settings struct read alone holds the same values as the component made of it.
      const std::shared_ptr<void> read = component.readSettings(section, "all.json");
      ASSERT_NE(read, nullptr);
      for (const void* values : {target, static_cast<const void*>(read.get())}) {
        EXPECT_EQ(field.read(values), expected);
        // Every other field keeps its default.
        for (const SettingsField& other : component.fields)
          if (other.name != field.name) {
            EXPECT_EQ(other.read(values), other.defaultValue) << other.name;
          }
      }
    }
  }
}

}  // namespace
}  // namespace korvane_tool

namespace korvane_tool {
namespace {

// docs/settings-reference.md is the generated text; regenerate it with
// "korvane reference --out docs/settings-reference.md" when the table changes.
TEST(SettingsReference, TheCommittedFileIsTheGeneratedText) {
  // Binary mode keeps line endings as stored, so the comparison is byte for byte and converted
  // line endings would fail it.
  std::ifstream in(std::string(KORVANE_TEST_DATA_DIR) + "/../../docs/settings-reference.md",
                   std::ios::binary);
  ASSERT_TRUE(in) << "docs/settings-reference.md is missing";
  std::ostringstream committed;
  committed << in.rdbuf();
  EXPECT_EQ(committed.str(), SettingsReferenceText())
      << "regenerate with: korvane reference --out docs/settings-reference.md";
}

TEST(SettingsReference, ListsEveryFieldAndTheBuiltInAssetsOfEveryRenderer) {
  const std::string text = SettingsReferenceText();
  // The search includes the table cell's bars and backticks, so a name that is only part of a
  // longer one does not count. A name shared by several components is satisfied by a single row.
  for (const SettingsComponent& component : SettingsSchema())
    for (const SettingsField& field : component.fields)
      EXPECT_NE(text.find("| `" + field.name + "` |"), std::string::npos) << field.name;
  for (const char* renderer :
       {"### Meshes3D", "### Sprites2D", "### Sprites3D", "### Templates2D", "### TemplateSections"})
    EXPECT_NE(text.find(renderer), std::string::npos) << renderer;
  EXPECT_NE(text.find("Korvane_Resources/3D/StandardMap/"), std::string::npos);
  EXPECT_NE(text.find("(sprite name; at `Korvane_Resources/2D/"), std::string::npos);
}

}  // namespace
}  // namespace korvane_tool
