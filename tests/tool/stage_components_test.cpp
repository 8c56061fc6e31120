#include "apps/korvane/stage_components.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "components/meshes_3d_physical_map_behaviour.h"
#include "components/section_interpreter_behaviour.h"
#include "components/sprites2d_physical_map_behaviour.h"
#include "components/sprites3d_physical_map_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "components/template_oriented_sections_physical_map_behaviour.h"
#include "components/template_sections_physical_map_behaviour.h"
#include "components/templates2d_physical_map_behaviour.h"
#include "components/tile_map_interpreter_behaviour.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "library/settings/settings_error.h"
#include "physical/default_assets.h"

namespace korvane_tool {
namespace {

using nlohmann::json;
namespace dg = DungeonGenerator;

// Gives each test its own scene with one object to attach to. The default assets are registered
// before each test, since the sections name assets that must be found in the registry, so
// registration has to stand being repeated within one process.
class StageComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override { dg::RegisterDefaultAssets(); }

  // Reads and attaches in one step, so a test need not know which of the two throws for a bad
  // section. The name "s.json" is what SettingsError::File() is expected to report.
  void AttachRenderer(const json& section) {
    AttachPhysicalMap(ReadPhysicalMapSection(section, "s.json"), object, "s.json");
  }

  engine::Scene scene;
  // Must stay below scene: members are initialised in declaration order, and this reference is
  // obtained from the scene.
  engine::GameObject& object = scene.CreateObject("Generator");
};

TEST_F(StageComponentsTest, EachInterpreterKindAttachesItsComponentWithTheFlags) {
  AttachInterpreter(ReadInterpreterSection(json::parse(R"({"kind": "TileMap", "drawRocks": true,
      "fillWithFloors": true, "useFake3DWalls": true, "orientPerimeter": false})"),
                                           "s.json"),
                    object, "s.json");
  const auto* tileMap = object.GetComponent<dg::TileMapInterpreterBehaviour>();
  ASSERT_NE(tileMap, nullptr);
  EXPECT_TRUE(tileMap->drawRocks);
  // drawDoors is the one flag checked here that the section leaves out, so it shows that an absent
  // key does not switch a flag on.
  EXPECT_FALSE(tileMap->drawDoors);
  EXPECT_TRUE(tileMap->fillWithFloors);
  EXPECT_TRUE(tileMap->useFake3DWalls);
  EXPECT_FALSE(tileMap->orientPerimeter);

  // A second object keeps the two interpreters apart, so the null check for the Standard one below
  // concerns only what the Section kind attached.
  engine::GameObject& other = scene.CreateObject("Other");
  AttachInterpreter(
      ReadInterpreterSection(json::parse(R"({"kind": "Section", "drawDoors": true})"), "s.json"), other,
      "s.json");
  const auto* section = other.GetComponent<dg::SectionMapInterpreterBehaviour>();
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->drawDoors);
  EXPECT_EQ(other.GetComponent<dg::StandardMapInterpreterBehaviour>(), nullptr);
}

// A component type cannot be stored in a table, so each case carries a function pointer that asks
// for its type.
struct RendererKindCase {
  const char* kind;
  bool (*attached)(const engine::GameObject&);
};

// Its signature has to stay the same as that of RendererKindCase::attached, because the
// instantiations are stored there as plain function pointers.
template <class T>
bool Has(const engine::GameObject& o) {
  return o.GetComponent<T>() != nullptr;
}

class RendererKindTest : public StageComponentsTest,
                         public ::testing::WithParamInterface<RendererKindCase> {};

TEST_P(RendererKindTest, AttachesTheComponentOfItsKindWithTheSharedFields) {
  // Only keys that all six kinds accept may stand here, since the same section is used for each of
  // them. The null rockVariations is among them and must not be refused.
  AttachRenderer({{"kind", GetParam().kind},
                  {"createPlayer", true},
                  {"mapPlaneOrientation", "YZ"},
                  {"rockVariations", nullptr}});
  EXPECT_TRUE(GetParam().attached(object));
  // Looks the renderer up by the type that carries the shared fields, not by its concrete one, so
  // the lookup has to work for every kind in the list below.
  const auto* renderer = object.GetComponent<dg::PhysicalMapSettings>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->createPlayer);
  EXPECT_EQ(renderer->mapPlaneOrientation, dg::MapPlaneOrientation::YZ);
}

// The kind doubles as the test name, which GoogleTest limits to letters, digits and underscores
// and requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RendererKindTest,
    ::testing::Values(RendererKindCase{"Meshes3D", Has<dg::Meshes3DPhysicalMapBehaviour>},
                      RendererKindCase{"Sprites2D", Has<dg::Sprites2DPhysicalMapBehaviour>},
                      RendererKindCase{"Sprites3D", Has<dg::Sprites3DPhysicalMapBehaviour>},
                      RendererKindCase{"Templates2D", Has<dg::Templates2DPhysicalMapBehaviour>},
                      RendererKindCase{"TemplateSections", Has<dg::TemplateSectionsPhysicalMapBehaviour>},
                      RendererKindCase{"TemplateOrientedSections",
                                       Has<dg::TemplateOrientedSectionsPhysicalMapBehaviour>}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST_F(StageComponentsTest, SpriteChoicesAreSpriteNamesAndTheTileIsATemplatePath) {
  AttachRenderer(json::parse(R"({"kind": "Sprites2D", "tileSize": 2.5,
      "spriteTemplate": "Korvane_Resources/2D/2DSpriteTemplate",
      "doorsVertical": [{"choice": "DefaultDoorTexture", "weight": 3}, {"choice": null}]})"));
  const auto* renderer = object.GetComponent<dg::Sprites2DPhysicalMapBehaviour>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_FLOAT_EQ(renderer->tileSize, 2.5f);
  // Compares with the result of loading the same path, so the renderer must hold the registered
  // template itself and not one that merely looks alike.
  EXPECT_EQ(renderer->spriteTemplate,
            engine::Resources::Load<engine::ObjectTemplate>("Korvane_Resources/2D/2DSpriteTemplate"));
  ASSERT_TRUE(renderer->doorsVertical);
  ASSERT_EQ(renderer->doorsVertical->size(), 2u);
  ASSERT_TRUE((*renderer->doorsVertical)[0].choice);
  EXPECT_EQ((*renderer->doorsVertical)[0].choice->name, "DefaultDoorTexture");
  EXPECT_EQ((*renderer->doorsVertical)[0].weight, 3);
  // An entry with a null choice is kept, not dropped: the list has two entries, the second with no
  // sprite and, as the file gives no weight, the weight 1.
  EXPECT_EQ((*renderer->doorsVertical)[1].choice, nullptr);
  EXPECT_EQ((*renderer->doorsVertical)[1].weight, 1);
  // Lists the file leaves out stay absent for the renderer's defaults.
  EXPECT_FALSE(renderer->doorsHorizontalBottom);
}

TEST_F(StageComponentsTest, TextureChoicesAndOrientedListsAreResourcePaths) {
  AttachRenderer(json::parse(R"({"kind": "Sprites3D", "tileSize": 3,
      "rockVariations": [{"choice": "Korvane_Resources/Shared/Textures/DefaultRockTexture"}]})"));
  const auto* quads = object.GetComponent<dg::Sprites3DPhysicalMapBehaviour>();
  ASSERT_NE(quads, nullptr);
  EXPECT_EQ(quads->tileSize, 3);
  // The list is tested for presence first, because asking an absent list for its size would
  // dereference nothing; the ASSERT protects the index on the next line in the same way.
  ASSERT_TRUE(quads->rockVariations && quads->rockVariations->size() == 1u);
  EXPECT_EQ((*quads->rockVariations)[0].choice,
            engine::Resources::Load<engine::Texture>("Korvane_Resources/Shared/Textures/DefaultRockTexture"));

  engine::GameObject& other = scene.CreateObject("Other");
  AttachPhysicalMap(ReadPhysicalMapSection(json::parse(R"({"kind": "TemplateOrientedSections",
      "manualTileSizes": true, "tileSize": 4, "wallHeight": 2, "storeySeparationHeight": 0.5,
      "sectionLVariations_SW": [{"choice": "Korvane_Resources/3D/OrientedSections/DefaultOrientedSection_L_SW",
                                 "weight": 2}]})"),
                                           "s.json"),
                    other, "s.json");
  const auto* oriented = other.GetComponent<dg::TemplateOrientedSectionsPhysicalMapBehaviour>();
  ASSERT_NE(oriented, nullptr);
  EXPECT_TRUE(oriented->manualTileSizes);
  // The expected height is wallHeight plus storeySeparationHeight, 2 + 0.5 = 2.5.
  EXPECT_FLOAT_EQ(oriented->StoreyHeight(), 2.5f);
  ASSERT_TRUE(oriented->sectionLVariations_SW && oriented->sectionLVariations_SW->size() == 1u);
  EXPECT_EQ((*oriented->sectionLVariations_SW)[0].choice,
            engine::Resources::Load<engine::ObjectTemplate>(
                "Korvane_Resources/3D/OrientedSections/DefaultOrientedSection_L_SW"));
  // Only the SW list was given. A table entry that wrote the wrong orientation's member would show
  // here or in the check of the SW list.
  EXPECT_FALSE(oriented->sectionLVariations_NE);
}

// key is the full path to the refused value: section, field, zero-based list index where there is
// one, and "choice".
struct UnknownAssetCase {
  const char* name;
  const char* section;
  const char* key;
};

class UnknownAssetTest : public StageComponentsTest,
                         public ::testing::WithParamInterface<UnknownAssetCase> {};

TEST_P(UnknownAssetTest, IsRefusedNamingTheKeyAndAttachesNothing) {
  // A try block is used instead of EXPECT_THROW because the exception's key and file are checked
  // as well. FAIL returns from the test, so an accepted section never reaches the check after the
  // catch; an exception of another type escapes and fails the test.
  try {
    AttachRenderer(json::parse(GetParam().section));
    FAIL() << "accepted";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Key(), GetParam().key);
    EXPECT_EQ(e.File(), "s.json");
  }
  // A refused section must leave the object as it was, without a half-configured renderer.
  EXPECT_EQ(object.GetComponent<dg::PhysicalMapSettings>(), nullptr);
}

// The cases cover names and paths that resolve to nothing, and an existing asset of the wrong
// kind: the 2DSpriteTemplate path loads as an object template but is no texture. In UnknownSection
// the empty first entry is acceptable, so the error has to name index 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnknownAssetTest,
    ::testing::Values(
        UnknownAssetCase{"UnknownSpriteName",
                         R"({"kind": "Sprites2D", "doorsVertical": [{"choice": "NoSuchSprite"}]})",
                         "physicalMap.doorsVertical[0].choice"},
        // Sprites are found by name, not by their resource path.
        UnknownAssetCase{"SpriteGivenByPath",
                         R"({"kind": "Sprites2D", "rockVariations":
                             [{"choice": "Korvane_Resources/2D/Sprites/DefaultRockTexture"}]})",
                         "physicalMap.rockVariations[0].choice"},
        UnknownAssetCase{
            "TemplateWhereATextureIsNeeded",
            R"({"kind": "Sprites3D", "rockVariations": [{"choice": "Korvane_Resources/2D/2DSpriteTemplate"}]})",
            "physicalMap.rockVariations[0].choice"},
        UnknownAssetCase{"UnknownTileTemplate", R"({"kind": "Sprites3D", "tileTemplate": "No/Tile"})",
                         "physicalMap.tileTemplate"},
        UnknownAssetCase{
            "UnknownSection",
            R"({"kind": "TemplateSections", "sectionXVariations": [{}, {"choice": "No/Section"}]})",
            "physicalMap.sectionXVariations[1].choice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvane_tool
