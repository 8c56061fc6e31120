/*
 * Checks the renderer whose corridor sections come ready-made for each direction, so orientation
 * selects a template list instead of turning the piece. Two parallel tables tie the fifteen
 * section lists to short names, and the fixture gives each list a box template with its name, so a
 * lookup can be recognised by the name it returns. Build then shows the placing, naming and
 * parenting of pieces. The remaining tests cover measuring sizes from the north dead end and
 * filling the lists with defaults.
 */
#include "physical/template_oriented_sections_physical_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "physical/default_assets_2d_paths.h"
#include "physical/template_oriented_sections_physical_map_settings.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::DrawsTakenBy;
using testing::Metric;
using testing::One;
using B = TemplateOrientedSectionsPhysicalMapSettings;

// Entry i here belongs to entry i in kListNames. Reordering or extending one table alone would
// label lists wrongly, and the fixture's loop bound of 15 has to match both.
B::Variations B::*const kLists[] = {
    &B::sectionUVariations_N,  &B::sectionUVariations_E,  &B::sectionUVariations_W,
    &B::sectionUVariations_S,  &B::sectionIVariations_NS, &B::sectionIVariations_WE,
    &B::sectionLVariations_NE, &B::sectionLVariations_NW, &B::sectionLVariations_SE,
    &B::sectionLVariations_SW, &B::sectionTVariations_XS, &B::sectionTVariations_XW,
    &B::sectionTVariations_XN, &B::sectionTVariations_XE, &B::sectionXVariations};
const char* const kListNames[] = {"U_N",  "U_E",  "U_W",  "U_S",  "I_NS", "I_WE", "L_NE", "L_NW",
                                  "L_SE", "L_SW", "T_XS", "T_XW", "T_XN", "T_XE", "X"};

class TemplateOrientedSectionsPhysicalMapTest
    : public testing::ScriptedRendererTest<B, TemplateOrientedSectionsPhysicalMap> {
 protected:
  TemplateOrientedSectionsPhysicalMapTest() {
    settings.manualTileSizes = true;
    settings.tileSize = 4;
    settings.wallHeight = 2;
    settings.storeySeparationHeight = 1;
    for (int i = 0; i < 15; ++i) settings.*kLists[i] = One(BoxTemplate(kListNames[i], {4, 2, 4}));
    // This replaces the box the loop has just stored, so it must come after it. Its height of 2.5
    // and depth of 8 differ from the 2 and 4 of the others, which shows which list measuring
    // reads.
    settings.sectionUVariations_N = One(BoxTemplate("U_N", {4, 2.5f, 8}));
  }

  std::string PickedFor(CellType type, DirectionType orientation) {
    const auto* list = settings.GetVariations(type, orientation);
    // A missing list turns into the text "none", so a failed lookup shows as a plain mismatch and
    // not as a null dereference.
    return list ? list->at(0).choice->name() : "none";
  }
};

TEST_F(TemplateOrientedSectionsPhysicalMapTest, TheOrientationPicksTheList) {
  // North and South share one straight section, as do East and West. The corner goes NE, SE, SW,
  // NW as the orientation turns clockwise from North, and the crossing has one list for each
  // direction.
  const struct {
    CellType type;
    const char* north;
    const char* east;
    const char* south;
    const char* west;
  } cases[] = {{CellType::CorridorFloorU, "U_N", "U_E", "U_S", "U_W"},
               {CellType::CorridorFloorI, "I_NS", "I_WE", "I_NS", "I_WE"},
               {CellType::CorridorFloorL, "L_NE", "L_SE", "L_SW", "L_NW"},
               {CellType::CorridorFloorT, "T_XN", "T_XE", "T_XS", "T_XW"},
               {CellType::CorridorFloorX, "X", "X", "X", "X"}};
  for (const auto& c : cases) {
    EXPECT_EQ(PickedFor(c.type, DirectionType::North), c.north);
    EXPECT_EQ(PickedFor(c.type, DirectionType::East), c.east);
    EXPECT_EQ(PickedFor(c.type, DirectionType::South), c.south);
    EXPECT_EQ(PickedFor(c.type, DirectionType::West), c.west);
    // None reads as North.
    EXPECT_EQ(PickedFor(c.type, DirectionType::None), c.north);
  }
}

TEST_F(TemplateOrientedSectionsPhysicalMapTest, AnOrientationOutsideTheDirectionsGivesNoListAndNoErrorLine) {
  engine::LogCapture log;
  // Values outside the enumerators give a null list. GetTemplate must then stop before it draws,
  // and nothing may be logged, so the caller gets no sign beyond the empty result.
  EXPECT_EQ(settings.GetVariations(CellType::CorridorFloorL, static_cast<DirectionType>(7)), nullptr);
  EXPECT_EQ(
      DrawsTakenBy([&] { settings.GetTemplate(CellType::CorridorFloorL, static_cast<DirectionType>(-1)); }),
      0);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TemplateOrientedSectionsPhysicalMapTest, EveryPieceGetsTheSameQuarterTurnAndANameWithItsOrientation) {
  const auto map = Build({{Metric(1, 2), 1, CellType::CorridorFloorI, DirectionType::East},
                          {Metric(0, 0), 0, CellType::CorridorFloorI, DirectionType::None},
                          {Metric(2, 0), 0, CellType::CorridorFloorL, DirectionType::North}});
  const auto& pieces = map->GetObjectsOfType(CellType::CorridorFloorI);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0]->name(), "CorridorFloorI_East");
  // Tile size 4 gives x = 4 and z = 8. One storey is wall height 2 plus separation 1, so storey 1
  // stands at y = 3. The yaw is 90 for East and for None alike, because the direction is already
  // in the template.
  EXPECT_EQ(pieces[0]->transform().localPosition(), engine::Vector3(4, 3, 8));
  EXPECT_EQ(pieces[0]->transform().localEulerAngles(), engine::Vector3(0, 90, 0));
  EXPECT_EQ(pieces[1]->name(), "CorridorFloorI_None");
  EXPECT_EQ(pieces[1]->transform().localEulerAngles(), engine::Vector3(0, 90, 0));
  EXPECT_EQ(map->GetObjectsOfType(CellType::CorridorFloorL).at(0)->name(), "CorridorFloorL_North");
}

TEST_F(TemplateOrientedSectionsPhysicalMapTest, ADoorIsMovableAndARoomDoorIsNot) {
  settings.doorVariations = One(BoxTemplate("Door", {4, 2, 1}));
  settings.roomDoorVariations = One(BoxTemplate("RoomDoor", {4, 2, 1}));
  const auto map = Build({{Metric(1, 1), 0, CellType::Door, DirectionType::North},
                          {Metric(2, 1), 0, CellType::RoomDoor, DirectionType::North}});
  // The parent is what tells the two apart: a door hangs under the dynamic node, a room door under
  // the static one.
  EXPECT_EQ(map->GetObjectsOfType(CellType::Door).at(0)->transform().parent(), map->dynamicMapTr.get());
  EXPECT_EQ(map->GetObjectsOfType(CellType::RoomDoor).at(0)->transform().parent(), map->staticMapTr.get());
}

TEST_F(TemplateOrientedSectionsPhysicalMapTest, MeasuringUsesTheNorthDeadEnds) {
  settings.manualTileSizes = false;
  // Measuring takes two draws and overwrites the fixture's manual 4 and 2 with the depth 8 and
  // height 2.5 of the north dead end.
  EXPECT_EQ(DrawsTakenBy([&] { settings.MeasureSizes(); }), 2);
  EXPECT_FLOAT_EQ(settings.tileSize, 8);
  EXPECT_FLOAT_EQ(settings.wallHeight, 2.5f);
}

TEST_F(TemplateOrientedSectionsPhysicalMapTest, DefaultsFillRockAndEveryOrientedList) {
  // The fixture filled these lists, so they are unset first; otherwise there would be no gaps for
  // the defaults.
  for (auto list : kLists) (settings.*list).reset();
  ASSERT_TRUE(settings.CheckDefaults(nullptr));
  // Asset names drop the X from the junction lists: sectionTVariations_XE loads the asset ending
  // in T_E.
  const struct {
    B::Variations B::*list;
    const char* name;
  } cases[] = {{&B::rockVariations, "DefaultOrientedSection_Rock"},
               {&B::sectionUVariations_W, "DefaultOrientedSection_U_W"},
               {&B::sectionIVariations_WE, "DefaultOrientedSection_I_WE"},
               {&B::sectionLVariations_SW, "DefaultOrientedSection_L_SW"},
               {&B::sectionTVariations_XE, "DefaultOrientedSection_T_E"},
               {&B::sectionTVariations_XS, "DefaultOrientedSection_T_S"},
               {&B::sectionXVariations, "DefaultOrientedSection_X"}};
  for (const auto& c : cases) {
    const auto& list = settings.*c.list;
    ASSERT_TRUE(list && list->size() == 1u && list->at(0).choice) << c.name;
    EXPECT_EQ(list->at(0).choice,
              engine::Resources::Load<engine::ObjectTemplate>(std::string(kOrientedSectionsFolder) + c.name));
  }
  EXPECT_TRUE(settings.entranceTemplate && settings.exitTemplate);
}

}  // namespace
}  // namespace DungeonGenerator
