#include "physical/physical_map_of.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/mesh_components.h"
#include "engine/scene.h"
#include "physical/meshes_3d_physical_map.h"
#include "physical/meshes_3d_physical_map_settings.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::ExpectNear;
using testing::MakeStoreys;
using testing::Record;

// A mesh-block renderer with hand-set sizes (tile 1, storey 1) and one floor piece per storey.
class PhysicalMapOfTest
    : public testing::ScriptedRendererTest<Meshes3DPhysicalMapSettings, Meshes3DPhysicalMap> {
 protected:
  PhysicalMapOfTest() {
    // With tile 1, wall height 0 and separation 1, world units equal interpreter units and storeys
    // are 1 apart.
    settings.manualTileSizes = true;
    settings.tileSize = 1;
    settings.wallHeight = 0;
    settings.storeySeparationHeight = 1;
    settings.corridorFloorVariations = std::vector<TemplateChoice>{Record(floorTemplate)};
    settings.entranceTemplate = BoxTemplate("EntranceMarker", {0.5f, 0.1f, 0.5f});
    settings.exitTemplate = BoxTemplate("ExitMarker", {0.5f, 0.1f, 0.5f});
    // The yaw of 45 lets a test tell that the player's rotation comes from its template.
    playerTemplate->root().transform().SetLocalEulerAngles({0, 45, 0});
    // Cells (1, 1) and (3, 1) are one tile apart, because cell coordinates are halved: they lie at
    // x = 0.5 and x = 1.5.
    interpreter->pieces = {{{1, 1}, 0, CellType::CorridorFloor, DirectionType::None},
                           {{3, 1}, 0, CellType::CorridorFloor, DirectionType::None}};
  }

  std::shared_ptr<PhysicalMap> Build(int storeys = 1) {
    return GenerateScenePhysicalMapOf<Meshes3DPhysicalMap>(&settings, carrier, MakeStoreys(storeys), nullptr,
                                                           interpreter);
  }

  std::shared_ptr<engine::ObjectTemplate> floorTemplate = BoxTemplate("Floor", {1, 0.1f, 1});
  std::shared_ptr<engine::ObjectTemplate> playerTemplate = BoxTemplate("Hero", {0.5f, 2, 0.5f});
};

TEST_F(PhysicalMapOfTest, RootsHangUnderTheCarrierAtTheWorldOriginWhateverItsPlacement) {
  // The root is a child of the carrier yet must end up unturned at the world origin, so its local
  // pose has to cancel this placement.
  carrier.transform().SetPosition({10, 2, -4});
  carrier.transform().SetLocalEulerAngles({0, 90, 0});
  const auto map = Build();
  engine::GameObject* root = map->rootMapGo.get();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Map");
  EXPECT_EQ(root->transform().parent(), &carrier.transform());
  ExpectNear(root->transform().position(), {0, 0, 0});
  EXPECT_NEAR(engine::Quaternion::Angle(root->transform().rotation(), engine::Quaternion::Identity()), 0,
              1e-3f);
  EXPECT_EQ(map->dynamicMapGo->name(), "DynamicMap");
  EXPECT_EQ(map->staticMapGo->name(), "StaticMap");
  EXPECT_EQ(map->dynamicMapGo->transform().parent(), &root->transform());
  EXPECT_EQ(map->staticMapGo->transform().parent(), &root->transform());
  EXPECT_EQ(map->dynamicMapTr.get(), &map->dynamicMapGo->transform());
  EXPECT_EQ(map->staticMapTr.get(), &map->staticMapGo->transform());
}

TEST_F(PhysicalMapOfTest, PlayerAndMarkersFollowTheirFlags) {
  const struct {
    bool createPlayer;
    bool createEntranceAndExit;
    bool player;
    bool markers;
  } cases[] = {{true, true, true, true},
               {true, false, false, false},
               {false, true, false, true},
               {false, false, false, false}};
  for (const auto& c : cases) {
    engine::Scene caseScene;
    engine::GameObject& caseCarrier = caseScene.CreateObject("Dungeon");
    Meshes3DPhysicalMapSettings caseSettings = settings;
    caseSettings.createPlayer = c.createPlayer;
    caseSettings.createEntranceAndExit = c.createEntranceAndExit;
    caseSettings.playerTemplate = playerTemplate;
    const auto map = GenerateScenePhysicalMapOf<Meshes3DPhysicalMap>(&caseSettings, caseCarrier,
                                                                     MakeStoreys(1), nullptr, interpreter);
    const auto& dynamicChildren = map->dynamicMapGo->transform().children();
    EXPECT_EQ(dynamicChildren.size(), c.player ? 1u : 0u) << c.createPlayer << c.createEntranceAndExit;
    EXPECT_EQ(map->staticMapGo->transform().Find("Entrance") != nullptr, c.markers);
    EXPECT_EQ(map->staticMapGo->transform().Find("Exit") != nullptr, c.markers);
  }
}

TEST_F(PhysicalMapOfTest, ThePlayerStandsAtTheStartUnderDynamicMapKeepingItsTemplateRotation) {
  settings.createPlayer = true;
  settings.createEntranceAndExit = true;
  settings.playerTemplate = playerTemplate;
  const auto map = Build();
  engine::Transform* player = map->dynamicMapTr->Find("Player");
  ASSERT_NE(player, nullptr);
  ExpectNear(player->position(), map->GetStartPosition());
  // The start cell (1, 1) halves to (0.5, 0.5), and the lowest storey is at height 0.
  ExpectNear(player->position(), {0.5f, 0, 0.5f});
  EXPECT_NEAR(player->eulerAngles().y, 45, 1e-3f);
}

TEST_F(PhysicalMapOfTest, MarkersStandAtStartAndEndAndAreNeitherStaticNorFiled) {
  settings.createEntranceAndExit = true;
  const auto map = Build(2);
  engine::Transform* entrance = map->staticMapTr->Find("Entrance");
  engine::Transform* exit = map->staticMapTr->Find("Exit");
  ASSERT_NE(entrance, nullptr);
  ASSERT_NE(exit, nullptr);
  ExpectNear(entrance->position(), {0.5f, 0, 0.5f});
  // The end cell (5, 3) halves to (2.5, 1.5), and the upper of the two storeys is at height 1.
  ExpectNear(exit->position(), {2.5f, 1, 1.5f});
  EXPECT_FALSE(entrance->gameObject().isStatic());
  EXPECT_FALSE(exit->gameObject().isStatic());
  // Sums over all cell types, as a marker filed under any of them would raise the total above the
  // two scripted floor tiles.
  std::size_t filed = 0;
  for (std::int32_t type = 0; type < kCellTypeCount; ++type)
    filed += map->objectLists->Get(static_cast<CellType>(type)).size();
  EXPECT_EQ(filed, 2u);
  EXPECT_EQ(map->zones[0]->GetObjects().size() + map->zones[1]->GetObjects().size(), 2u);
}

TEST_F(PhysicalMapOfTest, AMissingMarkerTemplateIsReportedAndSkipped) {
  settings.createEntranceAndExit = true;
  settings.exitTemplate = nullptr;
  engine::LogCapture log;
  const auto map = Build();
  EXPECT_NE(map->staticMapTr->Find("Entrance"), nullptr);
  EXPECT_EQ(map->staticMapTr->Find("Exit"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Exit"));
}

TEST_F(PhysicalMapOfTest, WithoutBatchingNothingIsCombinedAndCleanUpLeavesEveryMesh) {
  const auto map = Build();
  EXPECT_FALSE(map->hadCombined);
  map->CleanUp();
  // CleanUp drops the lists but leaves the scene objects, so the tiles are reached through the
  // static root.
  EXPECT_EQ(map->objectLists, nullptr);
  for (const auto& tile : map->staticMapTr->children()) {
    const auto* filter = tile->gameObject().GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_FALSE(filter->sharedMesh->vertices.empty());
  }
}

TEST_F(PhysicalMapOfTest, BatchingCombinesThePiecesOnlyAndCleanUpFreesTheBatchButNotTheTemplates) {
  settings.enabledBatching = true;
  settings.createEntranceAndExit = true;
  const auto map = Build();
  EXPECT_TRUE(map->hadCombined);
  const auto& tiles = map->objectLists->Get(CellType::CorridorFloor);
  ASSERT_EQ(tiles.size(), 2u);
  const auto* tileFilter = tiles[0]->GetComponent<engine::MeshFilter>();
  ASSERT_NE(tileFilter->unbatchedMesh, nullptr);
  // Holds the batch beyond CleanUp so that its emptied vertices can be inspected. The reference
  // tiles points into objectLists, which CleanUp resets, and must not be used after that call.
  const std::shared_ptr<engine::Mesh> batch = tileFilter->sharedMesh;
  // The two tiles only: the markers placed afterwards are not in the batch.
  const std::size_t tileVertices =
      floorTemplate->root().GetComponent<engine::MeshFilter>()->sharedMesh->vertices.size();
  EXPECT_EQ(batch->vertices.size(), 2 * tileVertices);
  const auto* entranceFilter =
      map->staticMapTr->Find("Entrance")->gameObject().GetComponent<engine::MeshFilter>();
  EXPECT_EQ(entranceFilter->unbatchedMesh, nullptr);

  map->CleanUp();
  EXPECT_TRUE(batch->vertices.empty());
  // Other maps can be built from the same templates, so their meshes must survive the clean-up.
  EXPECT_FALSE(floorTemplate->root().GetComponent<engine::MeshFilter>()->sharedMesh->vertices.empty());
  EXPECT_FALSE(
      settings.entranceTemplate->root().GetComponent<engine::MeshFilter>()->sharedMesh->vertices.empty());
}

TEST_F(PhysicalMapOfTest, PlaneOrientationTurnsTheRootAndSwapsWorldPositions) {
  const struct {
    MapPlaneOrientation plane;
    engine::Vector3 rootEuler;
    engine::Vector3 position;  // of cell (3, 1) on storey 2: interpreter position (1.5, 2, 0.5)
  } cases[] = {{MapPlaneOrientation::XZ, {0, 0, 0}, {1.5f, 2, 0.5f}},
               {MapPlaneOrientation::XY, {-90, 0, 0}, {1.5f, 0.5f, 2}},
               {MapPlaneOrientation::YZ, {0, 0, -90}, {2, -1.5f, 0.5f}}};
  // Each pass adds another map under the same carrier, so the checks go through the returned map
  // and not through a search by name. Three storeys are built so that storey index 2 exists.
  for (const auto& c : cases) {
    settings.mapPlaneOrientation = c.plane;
    const auto map = Build(3);
    ExpectNear(map->rootMapGo->transform().localEulerAngles(), c.rootEuler);
    // XY exchanges y and z of the interpreter position, giving (1.5, 0.5, 2); YZ gives (y, -x, z),
    // so x = 1.5 turns up as y = -1.5.
    ExpectNear(map->GetWorldPosition({3, 1}, 2), c.position);
  }
}

}  // namespace
}  // namespace DungeonGenerator
