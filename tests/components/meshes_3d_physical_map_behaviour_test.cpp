/*
 * Checks how the 3D mesh component picks a template for a cell type, measures tile, column and
 * wall sizes from template meshes, and fills its lists with default assets. The settings lie on
 * the component itself, and CheckDefaults looks at the interpreter component on the same object to
 * decide whether the lists are filled. The measuring tests also count draws, because each pick
 * from a list of variations uses one.
 */
#include "components/meshes_3d_physical_map_behaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/standard_map_interpreter_behaviour.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "physical/default_asset_paths.h"
#include "physical/default_assets.h"
#include "physical/meshes_3d_default_names.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::DrawsTakenBy;
using testing::One;
using testing::Record;

// An interpreter component of another kind than the standard one.
class OtherInterpreterBehaviour : public MapInterpreterBehaviour {
 public:
  // The tests need only the presence of a different interpreter component, so it makes no
  // interpreter.
  std::shared_ptr<MapInterpreter> Generate() override { return nullptr; }
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<OtherInterpreterBehaviour>(*this);
  }
};

class Meshes3DPhysicalMapBehaviourTest : public ::testing::Test {
 protected:
  engine::Scene scene;
  engine::GameObject& carrier = scene.CreateObject("Dungeon");
  Meshes3DPhysicalMapBehaviour& behaviour = carrier.AddComponent<Meshes3DPhysicalMapBehaviour>();
};

TEST_F(Meshes3DPhysicalMapBehaviourTest, StartsWithNoSizesAndAStoreyGapOfOne) {
  EXPECT_TRUE(behaviour.SupportsThreeDeeMap());
  EXPECT_FALSE(behaviour.manualTileSizes);
  EXPECT_EQ(behaviour.tileSize, 0);
  EXPECT_EQ(behaviour.wallHeight, 0);
  EXPECT_EQ(behaviour.storeySeparationHeight, 1.0f);
  // A list without a value is a state of its own, distinct from a list that is present but empty.
  EXPECT_FALSE(behaviour.ladderVariations.has_value());
}

TEST_F(Meshes3DPhysicalMapBehaviourTest, CeilingsAndLaddersHaveTheirOwnListsAndOtherTypesTheSharedOnes) {
  const auto corridorCeiling = BoxTemplate("CorridorCeiling", {1, 1, 1});
  const auto roomCeiling = BoxTemplate("RoomCeiling", {1, 1, 1});
  const auto ladder = BoxTemplate("Ladder", {1, 1, 1});
  const auto stairs = BoxTemplate("Stairs", {1, 1, 1});
  const auto wall = BoxTemplate("Wall", {1, 1, 1});
  // Each list holds a single template, so the pick is certain and a wrong result can only mean
  // that the wrong list was used.
  behaviour.corridorCeilingVariations = One(corridorCeiling);
  behaviour.roomCeilingVariations = One(roomCeiling);
  behaviour.ladderVariations = One(ladder);
  behaviour.ladder2Variations = One(stairs);
  behaviour.corridorWallVariations = One(wall);
  EXPECT_EQ(behaviour.GetTemplate(CellType::CorridorCeiling, DirectionType::None), corridorCeiling);
  EXPECT_EQ(behaviour.GetTemplate(CellType::RoomCeiling, DirectionType::North), roomCeiling);
  EXPECT_EQ(behaviour.GetTemplate(CellType::Ladder, DirectionType::None), ladder);
  EXPECT_EQ(behaviour.GetTemplate(CellType::Ladder2, DirectionType::West), stairs);
  EXPECT_EQ(behaviour.GetTemplate(CellType::CorridorWall, DirectionType::None), wall);
  engine::LogCapture log;
  // This cell type has no list here. The result is null, and the error names the type.
  EXPECT_EQ(behaviour.GetTemplate(CellType::Fake3D_Corridor_WallAbove, DirectionType::None), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Fake3D_Corridor_WallAbove"));
}

TEST_F(Meshes3DPhysicalMapBehaviourTest,
       MeasuringReadsDepthsAndHeightOfTheTemplatesOwnMeshesWithOneDrawEach) {
  behaviour.corridorFloorVariations = One(BoxTemplate("Floor", {2.5f, 0.3f, 3}));
  behaviour.corridorColumnVariations = One(BoxTemplate("Column", {0.4f, 2, 0.5f}));
  behaviour.corridorWallVariations = One(BoxTemplate("Wall", {0.2f, 2.75f, 3}));
  // Four sizes are measured with one draw each, so the wall list is drawn from twice, once for
  // wallSize and once for wallHeight.
  EXPECT_EQ(DrawsTakenBy([&] { behaviour.MeasureSizes(); }), 4);
  // Sizes come from the third box dimension, the depth: the floor of 2.5 by 0.3 by 3 gives 3, not
  // 2.5. Only wallHeight reads the second. The dimensions within each box differ, so reading the
  // wrong axis fails.
  EXPECT_FLOAT_EQ(behaviour.tileSize, 3);
  EXPECT_FLOAT_EQ(behaviour.columnSize, 0.5f);
  EXPECT_FLOAT_EQ(behaviour.wallSize, 3);
  EXPECT_FLOAT_EQ(behaviour.wallHeight, 2.75f);
}

TEST_F(Meshes3DPhysicalMapBehaviourTest, ManualSizesAreKeptWithoutAnyDraw) {
  behaviour.corridorFloorVariations = One(BoxTemplate("Floor", {2, 0.3f, 2}));
  behaviour.manualTileSizes = true;
  // The floor mesh would measure 2, so a kept 7 proves that the manual value was not overwritten.
  behaviour.tileSize = 7;
  behaviour.columnSize = 6;
  behaviour.wallSize = 5;
  behaviour.wallHeight = 4;
  EXPECT_EQ(DrawsTakenBy([&] { behaviour.MeasureSizes(); }), 0);
  EXPECT_EQ(behaviour.tileSize, 7);
  EXPECT_EQ(behaviour.columnSize, 6);
  EXPECT_EQ(behaviour.wallSize, 5);
  EXPECT_EQ(behaviour.wallHeight, 4);
}

TEST_F(Meshes3DPhysicalMapBehaviourTest, WithoutACorridorFloorTheTileIsMeasuredFromTheStraightCorridorFloor) {
  behaviour.corridorFloorVariations = std::vector<TemplateChoice>{};
  behaviour.corridorFloorIVariations = One(BoxTemplate("FloorI", {1, 0.1f, 1.5f}));
  float tile = 0;
  // Falling back costs a second draw: 2 here, against 1 when corridorFloorVariations itself
  // supplies the tile.
  EXPECT_EQ(DrawsTakenBy([&] { tile = behaviour.MeasureTileSize(); }), 2);
  EXPECT_FLOAT_EQ(tile, 1.5f);
}

TEST_F(Meshes3DPhysicalMapBehaviourTest, MissingTemplatesOrMeshesMeasureZero) {
  // Two cases meet here: the floor has a template without a mesh, while the column and wall lists
  // were never set.
  behaviour.corridorFloorVariations = One(engine::ObjectTemplate::Create("NoMesh"));
  // Nonzero starting values show that a failed measurement writes 0 and does not leave the old
  // size standing.
  behaviour.tileSize = 9;
  behaviour.wallHeight = 9;
  behaviour.MeasureSizes();
  EXPECT_EQ(behaviour.tileSize, 0);
  EXPECT_EQ(behaviour.columnSize, 0);
  EXPECT_EQ(behaviour.wallSize, 0);
  EXPECT_EQ(behaviour.wallHeight, 0);
}

TEST_F(Meshes3DPhysicalMapBehaviourTest, WithTheStandardInterpreterEveryEmptyListGetsItsStandardDefault) {
  // The standard interpreter has to be on the object before CheckDefaults runs, or the lists stay
  // unset.
  carrier.AddComponent<StandardMapInterpreterBehaviour>();
  EXPECT_TRUE(behaviour.CheckDefaults());
  for (const Meshes3DDefaultName& entry : Meshes3DDefaultNames()) {
    // Each table entry names its list by a pointer to member, so this loop covers every list in
    // the table.
    const auto& list = behaviour.*entry.list;
    ASSERT_TRUE(list.has_value()) << entry.standardMapName;
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().weight, 1);
    const auto expected = engine::Resources::Load<engine::ObjectTemplate>(std::string(kStandardMapFolder) +
                                                                          std::string(entry.standardMapName));
    // Without this check, a default that failed to load would leave null on both sides and the
    // comparison below would pass.
    ASSERT_NE(expected, nullptr) << entry.standardMapName;
    EXPECT_EQ(list->front().choice, expected) << entry.standardMapName;
  }
  const auto roomColumn =
      engine::Resources::Load<engine::ObjectTemplate>("Korvane_Resources/3D/StandardMap/DefaultRoomColumn");
  // Columns inside a room and columns along its walls have separate lists but share one default
  // asset.
  EXPECT_EQ(behaviour.insideRoomColumnVariations->front().choice, roomColumn);
  EXPECT_EQ(behaviour.roomColumnVariations->front().choice, roomColumn);
  EXPECT_EQ(behaviour.entranceTemplate,
            engine::Resources::Load<engine::ObjectTemplate>(kDefaultEntrancePath));
  EXPECT_EQ(behaviour.exitTemplate, engine::Resources::Load<engine::ObjectTemplate>(kDefaultExitPath));
}

TEST_F(Meshes3DPhysicalMapBehaviourTest, TheBlockFamilyFillsFromTheTilesFolder) {
  // FillDefaultLists is called directly here, without CheckDefaults, so the assets are registered
  // first for the paths below to load.
  RegisterDefaultAssets();
  behaviour.FillDefaultLists(DefaultAssetFamily::Tiles3D);
  const auto expected = engine::Resources::Load<engine::ObjectTemplate>(
      "Korvane_Resources/3D/Tiles3D/DefaultBlockRoomInsideColumn");
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(behaviour.insideRoomColumnVariations->front().choice, expected);
  EXPECT_EQ(
      behaviour.roomFloorInsideVariations->front().choice,
      engine::Resources::Load<engine::ObjectTemplate>("Korvane_Resources/3D/Tiles3D/DefaultBlockRoomFloor"));
}

TEST_F(Meshes3DPhysicalMapBehaviourTest, WithoutAStandardInterpreterNoListIsFilledButMarkersAre) {
  // Both ways of lacking a standard interpreter are tried, none at all and one of another kind,
  // each in a fresh scene so that no component carries over.
  for (bool withOther : {false, true}) {
    engine::Scene caseScene;
    engine::GameObject& caseCarrier = caseScene.CreateObject("Dungeon");
    if (withOther) caseCarrier.AddComponent<OtherInterpreterBehaviour>();
    auto& settings = caseCarrier.AddComponent<Meshes3DPhysicalMapBehaviour>();
    // The result is true although no list is filled, so it must not be read as a sign that the
    // lists have content.
    EXPECT_TRUE(settings.CheckDefaults());
    for (const Meshes3DDefaultName& entry : Meshes3DDefaultNames()) {
      EXPECT_FALSE((settings.*entry.list).has_value()) << entry.standardMapName;
    }
    // The entrance and exit markers do not depend on the interpreter kind and are filled in both
    // cases.
    EXPECT_NE(settings.entranceTemplate, nullptr);
    EXPECT_NE(settings.exitTemplate, nullptr);
  }
}

TEST_F(Meshes3DPhysicalMapBehaviourTest, AuthoredRecordsAndMarkersSurviveTheDefaults) {
  carrier.AddComponent<StandardMapInterpreterBehaviour>();
  const auto wall = BoxTemplate("AuthoredWall", {0.1f, 4, 2});
  const auto entrance = BoxTemplate("AuthoredEntrance", {1, 1, 1});
  // One record is complete and the other lacks a template. Defaults work record by record: the
  // first keeps its wall and its weight of 4, while the second gets the default wall in place, so
  // the list still holds two.
  behaviour.corridorWallVariations = std::vector<TemplateChoice>{Record(wall), Record(nullptr)};
  (*behaviour.corridorWallVariations)[0].weight = 4;
  behaviour.entranceTemplate = entrance;
  behaviour.CheckDefaults();
  ASSERT_EQ(behaviour.corridorWallVariations->size(), 2u);
  EXPECT_EQ((*behaviour.corridorWallVariations)[0].choice, wall);
  EXPECT_EQ((*behaviour.corridorWallVariations)[0].weight, 4);
  EXPECT_EQ((*behaviour.corridorWallVariations)[1].choice,
            engine::Resources::Load<engine::ObjectTemplate>(
                "Korvane_Resources/3D/StandardMap/DefaultCorridorWall"));
  // A marker that is already set is kept; the default entrance is used only when there is none.
  EXPECT_EQ(behaviour.entranceTemplate, entrance);
}

}  // namespace
}  // namespace DungeonGenerator
