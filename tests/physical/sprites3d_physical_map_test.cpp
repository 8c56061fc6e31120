/*
 * Checks the renderer that builds a map from mesh tiles and gives each tile its own material copy
 * carrying the chosen texture. The fixture supplies a template, a base material and two textures,
 * and Build turns scripted cells into tiles whose materials are also recorded in the map's
 * createdMaterialsList. That list is what CleanUp empties, while the base material belongs to the
 * template and must come through unchanged. The settings tests cover the tile size read from the
 * mesh and the defaults that CheckDefaults takes from shared resources.
 */
#include "physical/sprites3d_physical_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/mesh_components.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "physical/default_assets_2d.h"
#include "physical/default_assets_2d_paths.h"
#include "physical/sprites3d_physical_map_settings.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::DrawsTakenBy;
using testing::Metric;
using testing::One;

std::shared_ptr<engine::Texture> NamedTexture(const std::string& name) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = name;
  return texture;
}

class Sprites3DPhysicalMapTest
    : public testing::ScriptedRendererTest<Sprites3DPhysicalMapSettings, Sprites3DPhysicalMap> {
 protected:
  Sprites3DPhysicalMapTest() {
    baseMaterial->name = "TileLook";
    baseMaterial->color = {10, 20, 30, 255};
    tileTemplate->root().GetComponent<engine::MeshRenderer>()->SetSharedMaterial(baseMaterial);
    settings.tileTemplate = tileTemplate;
    settings.tileSize = 2;
    settings.corridorWallVariations = One(wallTexture);
    settings.roomFloorVariations = One(floorTexture);
  }

  // The depth of 2.9 is deliberately not whole: measuring cuts it down to 2, where rounding would
  // give 3.
  std::shared_ptr<engine::ObjectTemplate> tileTemplate = BoxTemplate("Tile", {2.9f, 0.1f, 2.9f});
  std::shared_ptr<engine::Material> baseMaterial = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Texture> wallTexture = NamedTexture("Wall");
  std::shared_ptr<engine::Texture> floorTexture = NamedTexture("Floor");
};

TEST_F(Sprites3DPhysicalMapTest, TheTileSizeIsTheMeshDepthTruncatedWithoutADraw) {
  // No random draw may be taken, since there is a single tile template and no list to pick from.
  // An extra draw would shift later picks from the same sequence.
  EXPECT_EQ(DrawsTakenBy([&] { settings.MeasureSizes(); }), 0);
  EXPECT_EQ(settings.tileSize, 2);
  // A template without a mesh gives size 0 and no failure, and the earlier value of 2 isn't kept.
  settings.tileTemplate = engine::ObjectTemplate::Create("NoMesh");
  settings.MeasureSizes();
  EXPECT_EQ(settings.tileSize, 0);
}

TEST_F(Sprites3DPhysicalMapTest, EveryTileGetsItsOwnCopyOfTheMaterialWithItsTexture) {
  // The tile size is 2, so Metric(1, 2) lands at x = 2, z = 4 and Metric(3, 1) at x = 6, z = 2.
  // The cells are built in this order, which is why the wall's material is the first one in the
  // list.
  const auto map = Build({{Metric(1, 2), 1, CellType::CorridorWall, DirectionType::North},
                          {Metric(3, 1), 0, CellType::RoomFloor, DirectionType::None},
                          {Metric(2, 2), 0, CellType::RoomFloor, DirectionType::West}});
  ASSERT_TRUE(map->createdMaterialsList);
  ASSERT_EQ(map->createdMaterialsList->size(), 3u);
  const auto& wall = map->GetObjectsOfType(CellType::CorridorWall).at(0);
  const auto material = wall->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  EXPECT_EQ(material, map->createdMaterialsList->at(0));
  EXPECT_NE(material, baseMaterial);
  EXPECT_EQ(material->name, "CorridorWall_Material");
  EXPECT_EQ(material->mainTexture, wallTexture);
  EXPECT_EQ(material->color, baseMaterial->color);
  // Had the texture been set on the shared material instead of a copy, it would show up here and
  // on other tiles using that material.
  EXPECT_EQ(baseMaterial->mainTexture, nullptr);
  EXPECT_EQ(wall->name(), "CorridorWall");
  // Height 0 whatever the storey, raised above the floors, zone 0, turned by orientation.
  EXPECT_EQ(wall->transform().localPosition(), engine::Vector3(2, 0.01f, 4));
  EXPECT_EQ(wall->transform().localEulerAngles(), engine::Vector3(0, 90, 0));
  EXPECT_EQ(map->GetObjectsOfZone(0).size(), 3u);
  const auto& floors = map->GetObjectsOfType(CellType::RoomFloor);
  // None and West both come out at yaw 0, the first unturned and the second as a full turn.
  EXPECT_EQ(floors.at(0)->transform().localEulerAngles(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(floors.at(0)->transform().localPosition(), engine::Vector3(6, 0, 2));
  EXPECT_EQ(floors.at(1)->transform().localEulerAngles(), engine::Vector3(0, 0, 0));
}

TEST_F(Sprites3DPhysicalMapTest, CleanUpDestroysEveryMaterialItMade) {
  auto map = Build({{Metric(1, 1), 0, CellType::CorridorWall, DirectionType::None},
                    {Metric(2, 1), 0, CellType::RoomFloor, DirectionType::None}});
  // Weak pointers watch the materials without owning them. A shared pointer kept here would hold
  // them alive, and expired() turns true just when the last owner has let go, the tile renderers
  // included.
  std::vector<std::weak_ptr<engine::Material>> made;
  for (const auto& material : *map->createdMaterialsList) made.push_back(material);
  map->CleanUp();
  EXPECT_TRUE(map->createdMaterialsList->empty());
  for (const auto& material : made) EXPECT_TRUE(material.expired());
  // The template's own material is an asset and stays.
  EXPECT_EQ(tileTemplate->root().GetComponent<engine::MeshRenderer>()->sharedMaterial(), baseMaterial);
}

TEST_F(Sprites3DPhysicalMapTest, DefaultsComeFromTheSharedTextures) {
  // Unsetting these two makes room for defaults, while the fixture's floor list stays set to show
  // that CheckDefaults leaves a filled list alone.
  settings.tileTemplate.reset();
  settings.corridorWallVariations.reset();
  ASSERT_TRUE(settings.CheckDefaults(nullptr));
  ASSERT_TRUE(settings.tileTemplate);
  EXPECT_TRUE(settings.entranceTemplate && settings.exitTemplate);
  EXPECT_FALSE(settings.playerTemplate);
  EXPECT_EQ(settings.mapPlaneOrientation, MapPlaneOrientation::XZ);
  const struct {
    Sprites3DPhysicalMapSettings::Variations Sprites3DPhysicalMapSettings::*list;
    const char* texture;
  } cases[] = {{&Sprites3DPhysicalMapSettings::corridorWallVariations, "DefaultCorridorWallTexture"},
               {&Sprites3DPhysicalMapSettings::corridorWallOVariations, "DefaultCorridorWallOTexture"},
               {&Sprites3DPhysicalMapSettings::roomWallOVariations, "DefaultRoomWallOTexture"},
               {&Sprites3DPhysicalMapSettings::roomDoorVariations, "DefaultRoomDoorTexture"},
               {&Sprites3DPhysicalMapSettings::roomFloorInsideVariations, "DefaultRoomFloorTexture"}};
  for (const auto& c : cases) {
    const auto& list = settings.*c.list;
    // The null check on the choice matters: if both the list entry and the loaded texture were
    // null, the comparison below would still pass.
    ASSERT_TRUE(list && list->size() == 1u && (*list)[0].choice) << c.texture;
    EXPECT_EQ((*list)[0].choice,
              engine::Resources::Load<engine::Texture>(std::string(kSharedTexturesFolder) + c.texture));
  }
  // The scene author's list is kept.
  EXPECT_EQ(settings.roomFloorVariations->at(0).choice, floorTexture);
  settings.MeasureSizes();
  EXPECT_GT(settings.tileSize, 0);
}

TEST_F(Sprites3DPhysicalMapTest, WithoutATileTemplateCheckDefaultsRefusesWithItsLine) {
  EnsureDefault2DAssets();
  const auto kept = engine::Resources::Load<engine::ObjectTemplate>(kDefaultTilePath);
  // The fixture's template is cleared as well, so neither source can supply one. The kept pointer
  // goes back into the registry at the end, because other tests read the same path.
  engine::Resources::Unregister(kDefaultTilePath);
  settings.tileTemplate.reset();
  engine::LogCapture log;
  EXPECT_FALSE(settings.CheckDefaults(nullptr));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "You must set a tileTemplate in the PhysicalMap!"));
  engine::Resources::Register<engine::ObjectTemplate>(std::string(kDefaultTilePath), kept);
}

}  // namespace
}  // namespace DungeonGenerator
