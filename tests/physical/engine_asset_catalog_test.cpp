// Assets named and measured by id: the ids they are given (their resource paths, or their names
// when registered nowhere), their own mesh's size, their parts, and the ids of the pieces the
// renderers place.

#include "physical/engine_asset_catalog.h"

#include <gtest/gtest.h>

#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/resources.h"
#include "physical/asset_catalog.h"
#include "physical/meshes_3d_physical_map_settings.h"

namespace DungeonGenerator {
namespace {

std::shared_ptr<engine::ObjectTemplate> BoxTemplate(const std::string& name, base::Vector3 size) {
  auto made = engine::ObjectTemplate::Create(name);
  made->root().AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Box(size);
  return made;
}

TEST(EngineAssetCatalogTest, TemplatesAreNamedByTheirNamesAndKeepTheirIds) {
  EngineAssetCatalog catalog;
  const auto wall = BoxTemplate("Wall", {1, 2, 3});
  const auto otherWall = BoxTemplate("Wall", {4, 5, 6});
  EXPECT_EQ(catalog.Add(wall), "Wall");
  EXPECT_EQ(catalog.Add(otherWall), "Wall#2");
  EXPECT_EQ(catalog.Add(wall), "Wall");
  EXPECT_EQ(catalog.Add(nullptr), "");
  EXPECT_EQ(catalog.Template("Wall"), wall);
  EXPECT_EQ(catalog.Template("Wall#2"), otherWall);
  EXPECT_EQ(catalog.Template("Floor"), nullptr);
}

TEST(EngineAssetCatalogTest, MeshSizeIsTheFullSizeOfTheOwnMeshBounds) {
  EngineAssetCatalog catalog;
  const AssetId wall = catalog.Add(BoxTemplate("Wall", {1, 2, 3}));
  ASSERT_TRUE(catalog.MeshSize(wall).has_value());
  EXPECT_EQ(*catalog.MeshSize(wall), base::Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(MeshExtent(catalog, wall, &base::Vector3::y), 2);
  EXPECT_FLOAT_EQ(MeshExtent(catalog, wall, &base::Vector3::z), 3);
}

TEST(EngineAssetCatalogTest, NoMeshNoAssetAndUnknownIdsMeasureNothing) {
  EngineAssetCatalog catalog;
  const AssetId bare = catalog.Add(engine::ObjectTemplate::Create("Bare"));
  EXPECT_FALSE(catalog.MeshSize(bare).has_value());
  EXPECT_FALSE(catalog.MeshSize("").has_value());
  EXPECT_FALSE(catalog.MeshSize("Unknown").has_value());
  EXPECT_FLOAT_EQ(MeshExtent(catalog, "Unknown", &base::Vector3::z), 0);
  EXPECT_TRUE(catalog.Parts("Unknown").empty());
}

TEST(EngineAssetCatalogTest, PartsGoDepthFirstInChildOrderWithInactiveOnes) {
  auto door = engine::ObjectTemplate::Create("Door");
  engine::GameObject& frame = door->CreateChild(door->root(), "Frame");
  engine::GameObject& hinge = door->CreateChild(frame, "Hinge");
  hinge.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Box({0.5f, 1, 0.5f});
  engine::GameObject& leaf = door->CreateChild(door->root(), "Leaf");
  leaf.SetActive(false);
  leaf.AddComponent<engine::BoxCollider2D>().size = {2, 3};
  EngineAssetCatalog catalog;
  const AssetId id = catalog.Add(door);

  const std::vector<AssetPart> parts = catalog.Parts(id);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].name, "Door");
  EXPECT_EQ(parts[1].name, "Frame");
  EXPECT_EQ(parts[2].name, "Hinge");
  EXPECT_EQ(parts[3].name, "Leaf");
  EXPECT_FALSE(parts[0].meshSize.has_value());
  ASSERT_TRUE(parts[2].meshSize.has_value());
  EXPECT_EQ(*parts[2].meshSize, base::Vector3(0.5f, 1, 0.5f));
  EXPECT_FALSE(parts[2].shapeSize.has_value());
  ASSERT_TRUE(parts[3].shapeSize.has_value());
  EXPECT_EQ(*parts[3].shapeSize, base::Vector3(2, 3, 0));
  ASSERT_TRUE(FirstShapeSize(catalog, id).has_value());
  EXPECT_EQ(*FirstShapeSize(catalog, id), base::Vector3(2, 3, 0));
}

TEST(EngineAssetCatalogTest, AnAssetWithoutShapesHasNoFirstShape) {
  EngineAssetCatalog catalog;
  EXPECT_FALSE(FirstShapeSize(catalog, catalog.Add(BoxTemplate("Wall", {1, 1, 1}))).has_value());
}

TEST(EngineAssetCatalogTest, RendererSettingsMeasureTheirPicksThroughTheirCatalog) {
  Meshes3DPhysicalMapSettings settings;
  TemplateChoice floor;
  floor.choice = BoxTemplate("Floor", {2, 0.25f, 2});
  TemplateChoice wall;
  wall.choice = BoxTemplate("Wall", {2, 3, 0.5f});
  settings.corridorFloorVariations = std::vector<TemplateChoice>{floor};
  settings.corridorWallVariations = std::vector<TemplateChoice>{wall};
  settings.MeasureSizes();
  EXPECT_FLOAT_EQ(settings.tileSize, 2);
  EXPECT_FLOAT_EQ(settings.wallSize, 0.5f);
  EXPECT_FLOAT_EQ(settings.wallHeight, 3);
  ASSERT_TRUE(settings.measuredAssets().MeshSize("Floor").has_value());
  EXPECT_EQ(*settings.measuredAssets().MeshSize("Floor"), base::Vector3(2, 0.25f, 2));
  EXPECT_EQ(*settings.measuredAssets().MeshSize("Wall"), base::Vector3(2, 3, 0.5f));
}

// Registers assets under test paths for one test and takes them away afterwards.
class RegisteredAssetsTest : public ::testing::Test {
 protected:
  template <class T>
  void Register(const std::string& path, std::shared_ptr<T> asset) {
    engine::Resources::Register<T>(path, std::move(asset));
    paths_.push_back(path);
  }
  void TearDown() override {
    for (const std::string& path : paths_) engine::Resources::Unregister(path);
  }

 private:
  std::vector<std::string> paths_;
};

TEST_F(RegisteredAssetsTest, RegisteredTemplatesAreNamedByTheirFirstResourcePath) {
  const auto wall = BoxTemplate("Wall", {1, 2, 3});
  // Registered twice: the first path in path order names it, whatever the order of registering.
  Register("Tests/Catalog/B/Wall", wall);
  Register("Tests/Catalog/A/Wall", wall);
  EngineAssetCatalog catalog;
  EXPECT_EQ(catalog.Add(wall), "Tests/Catalog/A/Wall");
  EXPECT_EQ(catalog.Template("Tests/Catalog/A/Wall"), wall);
  EXPECT_EQ(catalog.Template("Wall"), nullptr);
}

TEST_F(RegisteredAssetsTest, TemplatesRegisteredAfterTheFirstLookUpAreNamedByTheirPath) {
  EngineAssetCatalog catalog;
  const auto floor = BoxTemplate("Floor", {2, 0.25f, 2});
  EXPECT_EQ(catalog.Add(BoxTemplate("Other", {1, 1, 1})), "Other");
  Register("Tests/Catalog/Floor", floor);
  EXPECT_EQ(catalog.Add(floor), "Tests/Catalog/Floor");
  ASSERT_TRUE(catalog.MeshSize("Tests/Catalog/Floor").has_value());
  EXPECT_EQ(*catalog.MeshSize("Tests/Catalog/Floor"), base::Vector3(2, 0.25f, 2));
}

TEST_F(RegisteredAssetsTest, AnUnregisteredTemplateIsNotNamedLikeAResourcePath) {
  Register("Tests/Catalog/Taken", engine::Mesh::Box());
  EngineAssetCatalog catalog;
  const auto taken = BoxTemplate("Tests/Catalog/Taken", {1, 1, 1});
  EXPECT_EQ(catalog.Add(taken), "Tests/Catalog/Taken#2");
  EXPECT_EQ(catalog.Template("Tests/Catalog/Taken#2"), taken);
}

TEST_F(RegisteredAssetsTest, TexturesAreNamedByTheirFirstPathOrTheirOwnName) {
  auto registered = std::make_shared<engine::Texture>();
  registered->name = "Stone";
  auto loose = std::make_shared<engine::Texture>();
  loose->name = "Moss";
  Register("Tests/Catalog/Textures/Stone", registered);
  EngineAssetCatalog catalog;
  EXPECT_EQ(catalog.Add(registered), "Tests/Catalog/Textures/Stone");
  EXPECT_EQ(catalog.Add(loose), "Moss");
  EXPECT_EQ(catalog.Add(std::shared_ptr<engine::Texture>()), "");
  EXPECT_EQ(catalog.Texture("Tests/Catalog/Textures/Stone"), registered);
  EXPECT_EQ(catalog.Texture("Moss"), loose);
  // A texture is not a template of the same id.
  EXPECT_EQ(catalog.Template("Moss"), nullptr);
}

TEST(EngineAssetCatalogTest, SpritesAreNamedByTheirNamesAndTheFirstOfANameIsFound) {
  auto first = std::make_shared<engine::Sprite>();
  first->name = "Floor";
  auto second = std::make_shared<engine::Sprite>();
  second->name = "Floor";
  EngineAssetCatalog catalog;
  EXPECT_EQ(catalog.Add(first), "Floor");
  EXPECT_EQ(catalog.Add(second), "Floor");
  EXPECT_EQ(catalog.Add(std::shared_ptr<engine::Sprite>()), "");
  EXPECT_EQ(catalog.Sprite("Floor"), first);
  EXPECT_EQ(catalog.Sprite("Wall"), nullptr);
}

TEST(EngineAssetCatalogTest, ACopyKeepsTheIdsInItsOwnText) {
  const auto wall = BoxTemplate("Wall", {1, 2, 3});
  auto original = std::make_unique<EngineAssetCatalog>();
  original->Add(BoxTemplate("Wall", {1, 1, 1}));
  original->Add(wall);
  EngineAssetCatalog copy = *original;
  original.reset();
  // The copy knows the template by the id it had; a new one of the name still gets a new id.
  const AssetId& id = copy.Add(wall);
  EXPECT_EQ(id, "Wall#2");
  EXPECT_EQ(copy.Template(id), wall);
  EXPECT_EQ(copy.Add(BoxTemplate("Wall", {1, 1, 1})), "Wall#3");
}

}  // namespace
}  // namespace DungeonGenerator
