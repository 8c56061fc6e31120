/*
 * Checks how a settings object fills gaps in its variation lists and how it picks a piece template
 * from them by weight. A test sets a list, seeds the shared random source, asks for a template by
 * cell type, and compares the asset, the number of draws or the captured log lines. The random
 * source and the resource registry are shared by the whole process, so tests reseed before a pick
 * that depends on the draw and unregister what they registered. The draw counts matter as much as
 * the assets, since one draw more or less shifts all values that follow from the same seed.
 */
#include "physical/physical_map_settings_of.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "physical/generic_choice.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::DrawsTakenBy;

// The shared lists alone, without a renderer's extra lists, naming the context they are given in
// their log lines.
class ListsOnlySettings : public PhysicalMapSettingsOf<engine::ObjectTemplate, TemplateChoice> {
 public:
  explicit ListsOnlySettings(const base::LogContext* context) : context_(context) {}
  // Leaves the lists untouched, so a test sees exactly the records it stored unless it calls
  // CheckDefault itself.
  bool CheckDefaults(const MapInterpreterSettings*) override { return true; }
  const base::LogContext* SettingsLogContext() const override { return context_; }

 private:
  // Not owned. The fixture passes its carrier, which is declared before the settings and so
  // outlives them.
  const base::LogContext* context_;
};

using Variations = ListsOnlySettings::Variations;

// Unlike the Record helper in the test support header, which keeps the default weight, this one
// stores the weight as given, including zero and negative values.
TemplateChoice Record(std::shared_ptr<engine::ObjectTemplate> asset, std::int32_t weight) {
  TemplateChoice record;
  record.choice = std::move(asset);
  record.weight = weight;
  return record;
}

class PhysicalMapSettingsOfTest : public ::testing::Test {
 protected:
  // Registration goes into a static registry, so TearDown has to remove the path again or the
  // asset would stay visible to later tests. The fixture's members are already constructed when
  // SetUp runs, so defaultAsset is ready.
  void SetUp() override { engine::Resources::Register(kDefaultPath, defaultAsset); }
  void TearDown() override { engine::Resources::Unregister(kDefaultPath); }

  static constexpr const char* kDefaultPath = "Tests/Physical/DefaultPiece";
  std::shared_ptr<engine::ObjectTemplate> defaultAsset = BoxTemplate("DefaultPiece", {1, 1, 1});
  engine::Scene scene;
  engine::GameObject& carrier = scene.CreateObject("Dungeon");
  ListsOnlySettings settings{&carrier};
};

TEST_F(PhysicalMapSettingsOfTest, CheckDefaultTurnsAnAbsentOrEmptyListIntoOneDefaultRecordOfWeightOne) {
  // The first input has no list at all, the second has a list without records. Both must end as
  // the same single default record.
  for (const Variations& input : {Variations{}, Variations{std::vector<TemplateChoice>{}}}) {
    const Variations result = settings.CheckDefault(kDefaultPath, input);
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 1u);
    // Shared pointers compare by address, so this expects the registered asset itself and not an
    // equal copy.
    EXPECT_EQ((*result)[0].choice, defaultAsset);
    EXPECT_EQ((*result)[0].weight, 1);
  }
}

// Choice and weight are repaired independently: weights 0 and -3 become 1 while their asset stays,
// and the record without an asset gets the default but keeps its weight of 5. Number and order of
// the records do not change.
TEST_F(PhysicalMapSettingsOfTest, CheckDefaultKeepsSetChoicesAndRaisesOnlyWeightsBelowOne) {
  const auto authored = BoxTemplate("Authored", {1, 1, 1});
  const Variations input =
      std::vector<TemplateChoice>{Record(authored, 0), Record(nullptr, 5), Record(authored, -3)};
  const Variations result = settings.CheckDefault(kDefaultPath, input);
  ASSERT_EQ(result->size(), 3u);
  EXPECT_EQ((*result)[0].choice, authored);
  EXPECT_EQ((*result)[0].weight, 1);
  EXPECT_EQ((*result)[1].choice, defaultAsset);
  EXPECT_EQ((*result)[1].weight, 5);
  EXPECT_EQ((*result)[2].weight, 1);
}

// A path with nothing registered still yields one record, only with a null choice. Nothing is
// logged and the random sequence does not move, so a missing default cannot alter later picks.
TEST_F(PhysicalMapSettingsOfTest, CheckDefaultWithAMissingDefaultStoresNullSilentlyAndNeverDraws) {
  engine::LogCapture log;
  Variations result;
  EXPECT_EQ(DrawsTakenBy([&] { result = settings.CheckDefault("Tests/Physical/Nowhere", Variations{}); }), 0);
  ASSERT_EQ(result->size(), 1u);
  EXPECT_EQ((*result)[0].choice, nullptr);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PhysicalMapSettingsOfTest, GetDefaultGivesNullForAnAssetOfAnotherKind) {
  // The path exists but holds a mesh where an object template is wanted, which must give null just
  // like a missing path. TearDown removes only kDefaultPath, so this test unregisters its own
  // entry.
  engine::Resources::Register("Tests/Physical/AMesh", engine::Mesh::Box());
  EXPECT_EQ(settings.GetDefault("Tests/Physical/AMesh"), nullptr);
  EXPECT_EQ(settings.GetDefault(kDefaultPath), defaultAsset);
  engine::Resources::Unregister("Tests/Physical/AMesh");
}

// Weights 1, 3 and 2: draw 1 picks the first, 2 to 4 the second, 5 and 6 the third.
TEST_F(PhysicalMapSettingsOfTest, WeightedPickFollowsTheRunningSumOfWeightsForEveryDraw) {
  const auto first = BoxTemplate("First", {1, 1, 1});
  const auto second = BoxTemplate("Second", {1, 1, 1});
  const auto third = BoxTemplate("Third", {1, 1, 1});
  settings.rockVariations =
      std::vector<TemplateChoice>{Record(first, 1), Record(second, 3), Record(third, 2)};
  // Indexed by draw - 1, with one slot per unit of weight: 1 + 3 + 2 = 6. Draw 4 reads slot 3, the
  // last of the second record, and draw 5 reads slot 4, the first of the third.
  const std::shared_ptr<engine::ObjectTemplate> expected[] = {first, second, second, second, third, third};
  std::set<std::int32_t> drawsSeen;
  // Tries seeds until each of the six possible draws has come up, with 200 seeds as the upper
  // limit.
  for (std::int32_t seed = 0; seed < 200 && drawsSeen.size() < 6; ++seed) {
    Random::Instance().Initialize(seed);
    const std::int32_t draw = Random::Instance().Next(1, 6);
    // Seeding again rewinds the sequence, so GetTemplate makes the very draw that was just read.
    // This works only while the peek uses the same bounds, 1 to the total weight.
    Random::Instance().Initialize(seed);
    EXPECT_EQ(settings.GetTemplate(CellType::Rock, DirectionType::None), expected[draw - 1])
        << "draw " << draw;
    drawsSeen.insert(draw);
  }
  // Without this check the loop could run out of seeds and pass with some draws untested.
  EXPECT_EQ(drawsSeen.size(), 6u);
}

// The weights total 3, so draws run from 1 to 3. The running sum is still 0 after the first
// record, below the lowest draw, and reaches 3 at the second, so the third is not reached.
// CheckDefault is not called here, as it would raise the zeros to 1.
TEST_F(PhysicalMapSettingsOfTest, RecordsOfWeightZeroAreNeverPickedBesideWeightedOnes) {
  const auto weighted = BoxTemplate("Weighted", {1, 1, 1});
  const auto unweighted = BoxTemplate("Unweighted", {1, 1, 1});
  settings.doorVariations =
      std::vector<TemplateChoice>{Record(unweighted, 0), Record(weighted, 3), Record(unweighted, 0)};
  for (std::int32_t seed = 0; seed < 30; ++seed) {
    Random::Instance().Initialize(seed);
    EXPECT_EQ(settings.GetTemplate(CellType::Door, DirectionType::North), weighted);
  }
}

// The draw happens even though the outcome is certain. Skipping it for single-record lists would
// change what every later draw from the same seed returns.
TEST_F(PhysicalMapSettingsOfTest, ASingleRecordIsAlwaysPickedWithOneDraw) {
  settings.corridorFloorVariations = std::vector<TemplateChoice>{Record(defaultAsset, 7)};
  for (std::int32_t seed = 0; seed < 20; ++seed) {
    std::shared_ptr<engine::ObjectTemplate> picked;
    EXPECT_EQ(DrawsTakenBy(
                  [&] { picked = settings.GetTemplate(CellType::CorridorFloor, DirectionType::None); }, seed),
              1);
    EXPECT_EQ(picked, defaultAsset);
  }
}

TEST_F(PhysicalMapSettingsOfTest, AnEmptyListStillDrawsOnceAndGivesNothing) {
  settings.corridorFloorVariations = std::vector<TemplateChoice>{};
  // Starts as a real asset so that the null checked below must have come from GetTemplate.
  std::shared_ptr<engine::ObjectTemplate> picked = defaultAsset;
  EXPECT_EQ(
      DrawsTakenBy([&] { picked = settings.GetTemplate(CellType::CorridorFloor, DirectionType::None); }), 1);
  EXPECT_EQ(picked, nullptr);
}

// Differs from the empty list above: an unset list returns before drawing, so the sequence stays
// where it was. It is not reported as an error either, unlike a type that has no list.
TEST_F(PhysicalMapSettingsOfTest, AnAbsentListGivesNothingWithoutDrawOrError) {
  engine::LogCapture log;
  std::shared_ptr<engine::ObjectTemplate> picked = defaultAsset;
  EXPECT_EQ(DrawsTakenBy([&] { picked = settings.GetTemplate(CellType::RoomFloor, DirectionType::None); }),
            0);
  EXPECT_EQ(picked, nullptr);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PhysicalMapSettingsOfTest, ATypeWithoutListLogsAnErrorNamingItAndDoesNotDraw) {
  for (CellType type : {CellType::CorridorCeiling, CellType::Ladder, CellType::EmptyPassage, CellType::None,
                        CellType::DoorVertical, CellType::Fake3D_Room_WallFront}) {
    // A new capture per type keeps the entries apart, so exactly one line is expected each time.
    engine::LogCapture log;
    std::shared_ptr<engine::ObjectTemplate> picked = defaultAsset;
    EXPECT_EQ(DrawsTakenBy([&] { picked = settings.GetTemplate(type, DirectionType::None); }), 0);
    EXPECT_EQ(picked, nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Entries()[0].text.find(std::string(CellTypeName(type))), std::string::npos);
    // The context is the carrier handed to the settings, and its name is "Dungeon".
    EXPECT_EQ(log.Entries()[0].context, "Dungeon");
  }
}

// Pairs each cell type with a pointer to its list member, so one loop can fill and check them all.
// A cell type that gains a list needs a row here and a higher count in the assertion below.
TEST_F(PhysicalMapSettingsOfTest, EveryListedCellTypeReadsItsOwnListByName) {
  using B = ListsOnlySettings;
  const struct {
    CellType type;
    Variations B::*list;
  } table[] = {
      {CellType::CorridorWall, &B::corridorWallVariations},
      {CellType::RoomWall, &B::roomWallVariations},
      {CellType::Door, &B::doorVariations},
      {CellType::RoomDoor, &B::roomDoorVariations},
      {CellType::PerimeterWall, &B::perimeterWallVariations},
      {CellType::Rock, &B::rockVariations},
      {CellType::CorridorFloor, &B::corridorFloorVariations},
      {CellType::RoomFloor, &B::roomFloorVariations},
      {CellType::CorridorFloorU, &B::corridorFloorUVariations},
      {CellType::CorridorFloorI, &B::corridorFloorIVariations},
      {CellType::CorridorFloorL, &B::corridorFloorLVariations},
      {CellType::CorridorFloorT, &B::corridorFloorTVariations},
      {CellType::CorridorFloorX, &B::corridorFloorXVariations},
      {CellType::RoomFloorInside, &B::roomFloorInsideVariations},
      {CellType::RoomFloorBorder, &B::roomFloorBorderVariations},
      {CellType::RoomFloorCorner, &B::roomFloorCornerVariations},
      {CellType::CorridorWallO, &B::corridorWallOVariations},
      {CellType::CorridorWallU, &B::corridorWallUVariations},
      {CellType::CorridorWallI, &B::corridorWallIVariations},
      {CellType::CorridorWallL, &B::corridorWallLVariations},
      {CellType::CorridorWallT, &B::corridorWallTVariations},
      {CellType::CorridorWallX, &B::corridorWallXVariations},
      {CellType::RoomWallU, &B::roomWallUVariations},
      {CellType::RoomWallO, &B::roomWallOVariations},
      {CellType::RoomWallI, &B::roomWallIVariations},
      {CellType::RoomWallL, &B::roomWallLVariations},
      {CellType::RoomWallT, &B::roomWallTVariations},
      {CellType::RoomWallX, &B::roomWallXVariations},
      {CellType::CorridorColumn, &B::corridorColumnVariations},
      {CellType::RoomColumn, &B::roomColumnVariations},
      {CellType::InsideRoomColumn, &B::insideRoomColumnVariations},
      {CellType::PassageColumn, &B::passageColumnVariations},
      {CellType::PerimeterColumn, &B::perimeterColumnVariations},
  };
  ASSERT_EQ(std::size(table), 33u);
  std::vector<std::shared_ptr<engine::ObjectTemplate>> assets;
  for (const auto& row : table) {
    assets.push_back(BoxTemplate(std::string(CellTypeName(row.type)), {1, 1, 1}));
    // All lists are filled, each with its own asset, before the first lookup. A type that read
    // another row's list would then return that row's asset and fail the comparison.
    settings.*row.list = std::vector<TemplateChoice>{Record(assets.back(), 1)};
  }
  for (std::size_t i = 0; i < std::size(table); ++i) {
    EXPECT_EQ(settings.GetTemplate(table[i].type, DirectionType::None), assets[i])
        << CellTypeName(table[i].type);
  }
}

// Two weights of 2147483647 add up to 4294967294, more than a signed 32-bit value can hold. The
// total is capped before it serves as the upper bound of the draw.
TEST_F(PhysicalMapSettingsOfTest, HugeWeightsCannotOverflowTheDrawBound) {
  const auto other = BoxTemplate("Other", {1, 1, 1});
  const std::int32_t max = std::numeric_limits<std::int32_t>::max();
  settings.rockVariations = std::vector<TemplateChoice>{Record(defaultAsset, max), Record(other, max)};
  for (std::int32_t seed = 0; seed < 10; ++seed) {
    Random::Instance().Initialize(seed);
    // The capped total reaches only the first record's share.
    EXPECT_EQ(settings.GetTemplate(CellType::Rock, DirectionType::None), defaultAsset);
  }
}

// A weight of 1 by default lets a record be picked when only its asset was set, which the
// one-record helpers of the test support rely on.
TEST(GenericChoiceTest, ARecordStartsWithoutAssetAndWithWeightOne) {
  const TemplateChoice record;
  EXPECT_EQ(record.choice, nullptr);
  EXPECT_EQ(record.weight, 1);
  EXPECT_EQ(IntRef(4).v, 4);
  const IdLayerRef ref(3, 9);
  EXPECT_EQ(ref.id, 3);
  EXPECT_EQ(ref.layer, 9);
}

}  // namespace
}  // namespace DungeonGenerator
