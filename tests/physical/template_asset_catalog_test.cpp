// Templates measured by id: the ids they are given, their own mesh's size and their parts.

#include "physical/template_asset_catalog.h"

#include <gtest/gtest.h>

#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "physical/asset_catalog.h"
#include "physical/meshes_3d_physical_map_settings.h"

namespace DungeonGenerator {
namespace {

std::shared_ptr<engine::ObjectTemplate> BoxTemplate(const std::string& name, base::Vector3 size) {
  auto made = engine::ObjectTemplate::Create(name);
  made->root().AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Box(size);
  return made;
}

TEST(TemplateAssetCatalogTest, TemplatesAreNamedByTheirNamesAndKeepTheirIds) {
  TemplateAssetCatalog catalog;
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

TEST(TemplateAssetCatalogTest, MeshSizeIsTheFullSizeOfTheOwnMeshBounds) {
  TemplateAssetCatalog catalog;
  const AssetId wall = catalog.Add(BoxTemplate("Wall", {1, 2, 3}));
  ASSERT_TRUE(catalog.MeshSize(wall).has_value());
  EXPECT_EQ(*catalog.MeshSize(wall), base::Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(MeshExtent(catalog, wall, &base::Vector3::y), 2);
  EXPECT_FLOAT_EQ(MeshExtent(catalog, wall, &base::Vector3::z), 3);
}

TEST(TemplateAssetCatalogTest, NoMeshNoAssetAndUnknownIdsMeasureNothing) {
  TemplateAssetCatalog catalog;
  const AssetId bare = catalog.Add(engine::ObjectTemplate::Create("Bare"));
  EXPECT_FALSE(catalog.MeshSize(bare).has_value());
  EXPECT_FALSE(catalog.MeshSize("").has_value());
  EXPECT_FALSE(catalog.MeshSize("Unknown").has_value());
  EXPECT_FLOAT_EQ(MeshExtent(catalog, "Unknown", &base::Vector3::z), 0);
  EXPECT_TRUE(catalog.Parts("Unknown").empty());
}

TEST(TemplateAssetCatalogTest, PartsGoDepthFirstInChildOrderWithInactiveOnes) {
  auto door = engine::ObjectTemplate::Create("Door");
  engine::GameObject& frame = door->CreateChild(door->root(), "Frame");
  engine::GameObject& hinge = door->CreateChild(frame, "Hinge");
  hinge.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Box({0.5f, 1, 0.5f});
  engine::GameObject& leaf = door->CreateChild(door->root(), "Leaf");
  leaf.SetActive(false);
  leaf.AddComponent<engine::BoxCollider2D>().size = {2, 3};
  TemplateAssetCatalog catalog;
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

TEST(TemplateAssetCatalogTest, AnAssetWithoutShapesHasNoFirstShape) {
  TemplateAssetCatalog catalog;
  EXPECT_FALSE(FirstShapeSize(catalog, catalog.Add(BoxTemplate("Wall", {1, 1, 1}))).has_value());
}

TEST(TemplateAssetCatalogTest, RendererSettingsMeasureTheirPicksThroughTheirCatalog) {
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

}  // namespace
}  // namespace DungeonGenerator
