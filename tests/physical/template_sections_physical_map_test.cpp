/*
 * Checks the renderer that keeps one template list per corridor shape and turns the chosen piece
 * to its orientation. The fixture sets manual sizes and one box template for each section and door
 * list, so positions and picks can be worked out by hand. Tests pass cells to Build and read
 * position, yaw, parent and zone from the map, or call the settings directly for list choice,
 * measuring and defaults. Manual sizes have to be switched off before MeasureSizes will read the
 * templates.
 */
#include "physical/template_sections_physical_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/mesh_components.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "physical/default_assets_2d_paths.h"
#include "physical/template_sections_physical_map_settings.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::DrawsTakenBy;
using testing::Metric;
using testing::One;

class TemplateSectionsPhysicalMapTest
    : public testing::ScriptedRendererTest<TemplateSectionsPhysicalMapSettings, TemplateSectionsPhysicalMap> {
 protected:
  TemplateSectionsPhysicalMapTest() {
    settings.manualTileSizes = true;
    settings.tileSize = 4;
    settings.wallHeight = 2;
    settings.storeySeparationHeight = 1;
    // Width, height and depth all differ from each other and from the manual sizes, so a measured
    // 6 can only be the depth and a measured 3 the height.
    settings.sectionUVariations = One(BoxTemplate("U", {5, 3, 6}));
    settings.sectionIVariations = One(BoxTemplate("I", {4, 2, 4}));
    settings.sectionLVariations = One(BoxTemplate("L", {4, 2, 4}));
    settings.sectionTVariations = One(BoxTemplate("T", {4, 2, 4}));
    settings.sectionXVariations = One(BoxTemplate("X", {4, 2, 4}));
    settings.doorVariations = One(BoxTemplate("Door", {4, 2, 1}));
    settings.roomDoorVariations = One(BoxTemplate("RoomDoor", {4, 2, 1}));
  }
};

TEST_F(TemplateSectionsPhysicalMapTest, AJunctionOnStoreyOneStandsOneStoreyUpTurnedToItsOrientation) {
  const auto map = Build({{Metric(1, 2), 1, CellType::CorridorFloorT, DirectionType::South}});
  const auto& built = map->GetObjectsOfZone(1);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->name(), "CorridorFloorT");
  // Unlike a flat sprite map, height and zone follow the storey here: y = 1 * (2 + 1) = 3, and the
  // piece is found in zone 1.
  EXPECT_EQ(built[0]->transform().localPosition(), engine::Vector3(4, 3, 8));
  EXPECT_EQ(built[0]->transform().localEulerAngles(), engine::Vector3(0, 270, 0));
}

TEST_F(TemplateSectionsPhysicalMapTest, TheYawIsAQuarterTurnPerDirectionPlusAHalfTurn) {
  // Each clockwise step adds 90 degrees, starting from 90 for North, so West reaches 360 and reads
  // as 0. None is treated as North and gives 90.
  const struct {
    DirectionType orientation;
    float yaw;
  } cases[] = {{DirectionType::North, 90},
               {DirectionType::East, 180},
               {DirectionType::South, 270},
               {DirectionType::West, 0},
               {DirectionType::None, 90}};
  for (const auto& c : cases) {
    const auto map = Build({{Metric(0, 0), 0, CellType::CorridorFloorI, c.orientation}});
    EXPECT_EQ(map->GetObjectsOfZone(0).at(0)->transform().localEulerAngles(), engine::Vector3(0, c.yaw, 0))
        << DirectionTypeName(c.orientation);
  }
}

TEST_F(TemplateSectionsPhysicalMapTest, EachShapeHasItsSectionList) {
  const struct {
    CellType type;
    const char* templateName;
  } cases[] = {{CellType::CorridorFloorU, "U"},
               {CellType::CorridorFloorI, "I"},
               {CellType::CorridorFloorL, "L"},
               {CellType::CorridorFloorT, "T"},
               {CellType::CorridorFloorX, "X"}};
  for (const auto& c : cases) {
    // East is passed for each shape and the list stays the same, since orientation affects the yaw
    // and not the choice of template.
    const auto* list = settings.GetVariations(c.type, DirectionType::East);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->at(0).choice->name(), c.templateName);
  }
}

TEST_F(TemplateSectionsPhysicalMapTest, ADoorIsMovableAndARoomDoorIsNot) {
  const auto map = Build({{Metric(1, 1), 1, CellType::Door, DirectionType::North},
                          {Metric(2, 1), 0, CellType::RoomDoor, DirectionType::North}});
  EXPECT_EQ(map->GetObjectsOfType(CellType::Door).at(0)->transform().parent(), map->dynamicMapTr.get());
  EXPECT_EQ(map->GetObjectsOfType(CellType::RoomDoor).at(0)->transform().parent(), map->staticMapTr.get());
  EXPECT_EQ(map->GetObjectsOfZone(1).size(), 1u);
}

TEST_F(TemplateSectionsPhysicalMapTest, AWallKindWithEmptyListsIsNotBuilt) {
  engine::LogCapture log;
  // Neither type has templates in this fixture, so no object may appear in the map. For the
  // ceiling an error line naming the type is expected as well.
  const auto map = Build({{Metric(1, 1), 0, CellType::CorridorWall, DirectionType::North},
                          {Metric(1, 1), 0, CellType::CorridorCeiling, DirectionType::North}});
  EXPECT_TRUE(map->GetAllObjects().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CorridorCeiling"));
}

TEST_F(TemplateSectionsPhysicalMapTest, StartAndEndAreScaledInTheMapsPlane) {
  // The height of a storey is wall height 2 plus separation 1. The plane decides which component
  // is scaled by it: y for XZ, z for XY and x for YZ, while the other two are scaled by the tile
  // size 4. The lambdas capture nothing, which lets them convert to the plain function pointer in
  // the table, so the height comes in as an argument.
  const float h = 3;
  const struct {
    MapPlaneOrientation plane;
    engine::Vector3 (*expected)(engine::Vector3 p, float h);
  } cases[] = {
      {MapPlaneOrientation::XZ,
       [](engine::Vector3 p, float s) { return engine::Vector3(p.x * 4, p.y * s, p.z * 4); }},
      {MapPlaneOrientation::XY,
       [](engine::Vector3 p, float s) { return engine::Vector3(p.x * 4, p.y * 4, p.z * s); }},
      {MapPlaneOrientation::YZ,
       [](engine::Vector3 p, float s) { return engine::Vector3(p.x * s, p.y * 4, p.z * 4); }},
  };
  for (const auto& c : cases) {
    settings.mapPlaneOrientation = c.plane;
    const auto map = Build({}, 3);
    EXPECT_EQ(map->GetStartPosition(), c.expected(map->GetWorldPosition(map->GetStartLocation(), 0), h));
    // With three storeys the end is on the last one, index 2, while the start is on storey 0.
    EXPECT_EQ(map->GetEndPosition(), c.expected(map->GetWorldPosition(map->GetEndLocation(), 2), h));
  }
}

TEST_F(TemplateSectionsPhysicalMapTest, MeasuringReadsDepthAndHeightOfTwoDeadEndPicks) {
  settings.manualTileSizes = false;
  // Two draws are taken even though the dead-end list was filled with a single template. Skipping
  // one would shift later picks from the same sequence.
  EXPECT_EQ(DrawsTakenBy([&] { settings.MeasureSizes(); }), 2);
  EXPECT_FLOAT_EQ(settings.tileSize, 6);
  EXPECT_FLOAT_EQ(settings.wallHeight, 3);
  settings.sectionUVariations = One(engine::ObjectTemplate::Create("NoMesh"));
  settings.MeasureSizes();
  EXPECT_FLOAT_EQ(settings.tileSize, 0);
}

TEST_F(TemplateSectionsPhysicalMapTest, ManualSizesMakeNoDraw) {
  // The dead-end box is 6 deep and 3 high, so the unchanged 4 and 2 show that manual sizes bypass
  // the templates.
  EXPECT_EQ(DrawsTakenBy([&] { settings.MeasureSizes(); }), 0);
  EXPECT_FLOAT_EQ(settings.tileSize, 4);
  EXPECT_FLOAT_EQ(settings.wallHeight, 2);
}

TEST_F(TemplateSectionsPhysicalMapTest, DefaultsFillRockAndTheFiveSectionsOnly) {
  // One list is unset and the other is set but empty, and both have to count as missing. The
  // straight section keeps its own template, and the corridor wall list stays unset because it
  // gets no default.
  settings.sectionUVariations.reset();
  settings.sectionXVariations.emplace();
  ASSERT_TRUE(settings.CheckDefaults(nullptr));
  EXPECT_EQ(settings.sectionUVariations->at(0).choice, engine::Resources::Load<engine::ObjectTemplate>(
                                                           std::string(kSectionsFolder) + "DefaultSectionU"));
  EXPECT_EQ(settings.sectionXVariations->at(0).choice, engine::Resources::Load<engine::ObjectTemplate>(
                                                           std::string(kSectionsFolder) + "DefaultSectionX"));
  EXPECT_EQ(settings.rockVariations->at(0).choice, engine::Resources::Load<engine::ObjectTemplate>(
                                                       std::string(kSectionsFolder) + "DefaultSectionRock"));
  // Rules out that the comparison above passed with null on both sides.
  EXPECT_TRUE(settings.sectionUVariations->at(0).choice);
  EXPECT_EQ(settings.sectionIVariations->at(0).choice->name(), "I");
  EXPECT_FALSE(settings.corridorWallVariations);
  EXPECT_FALSE(settings.playerTemplate);
  EXPECT_TRUE(settings.entranceTemplate && settings.exitTemplate);
}

}  // namespace
}  // namespace DungeonGenerator
