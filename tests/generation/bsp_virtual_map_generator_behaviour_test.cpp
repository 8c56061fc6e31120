/*
 * Exercises the component that holds the settings for a BSPVirtualMapGenerator and runs it.
 * Settings are assigned on the component, ForceCommonSenseOptions corrects them in place, and
 * Initialise copies them into the generator that GetGenerator exposes. InitialiseSeed and
 * GenerateAllMaps then produce the storeys, so the seeded test makes its calls in that order. Log
 * output is checked by capturing it around a single call.
 */
#include "components/bsp_virtual_map_generator_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/log.h"
#include "model/cell_type.h"

namespace DungeonGenerator {
namespace {

// The literals pin the component's defaults and the generator is then compared with the component,
// so changing a default in just one of the two classes fails here.
TEST(BSPVirtualMapGeneratorBehaviourTest, DefaultsMatchTheGenerator) {
  const BSPVirtualMapGeneratorBehaviour component;
  const BSPVirtualMapGenerator generator;
  EXPECT_EQ(component.nSplits, 3);
  EXPECT_FLOAT_EQ(component.splitRange, 0.3f);
  EXPECT_FLOAT_EQ(component.roomSizeMinRange, 0.4f);
  EXPECT_FLOAT_EQ(component.roomSizeMaxRange, 0.8f);
  EXPECT_EQ(component.maxCorridorWidth, 2);
  EXPECT_EQ(generator.nSplits, component.nSplits);
  EXPECT_EQ(generator.splitRange, component.splitRange);
  EXPECT_EQ(generator.roomSizeMinRange, component.roomSizeMinRange);
  EXPECT_EQ(generator.roomSizeMaxRange, component.roomSizeMaxRange);
  EXPECT_EQ(generator.maxCorridorWidth, component.maxCorridorWidth);
  EXPECT_TRUE(component.HasRooms());
  EXPECT_EQ(component.GetGenerator(), nullptr) << "no generator before the first initialisation";
}

TEST(BSPVirtualMapGeneratorBehaviourTest, InitialiseCopiesEverySettingIntoOneReusedGenerator) {
  BSPVirtualMapGeneratorBehaviour component;
  component.nSplits = 5;
  component.splitRange = 0.1f;
  component.roomSizeMinRange = 0.2f;
  component.roomSizeMaxRange = 0.9f;
  component.maxCorridorWidth = 3;
  component.createStartAndEnd = true;
  component.forceStartAndEndInRooms = true;
  component.minimumDistanceBetweenStartAndEnd = 25.0f;
  component.maximumDistanceBetweenStartAndEnd = 75.0f;
  component.Initialise();

  // Kept across the second Initialise below: the same address proves reuse, and the new nSplits is
  // read through this older pointer.
  const BSPVirtualMapGenerator* generator = component.GetGenerator();
  ASSERT_NE(generator, nullptr);
  EXPECT_EQ(generator->nSplits, 5);
  EXPECT_EQ(generator->splitRange, 0.1f);
  EXPECT_EQ(generator->roomSizeMinRange, 0.2f);
  EXPECT_EQ(generator->roomSizeMaxRange, 0.9f);
  EXPECT_EQ(generator->maxCorridorWidth, 3);
  EXPECT_TRUE(generator->createStartAndEnd);
  EXPECT_TRUE(generator->forceStartAndEndInRooms);
  EXPECT_EQ(generator->minimumDistanceBetweenStartAndEnd, 25.0f);
  EXPECT_EQ(generator->maximumDistanceBetweenStartAndEnd, 75.0f);

  component.nSplits = 1;
  component.Initialise();
  EXPECT_EQ(component.GetGenerator(), generator) << "the generator is kept for later generations";
  EXPECT_EQ(generator->nSplits, 1) << "changed settings apply to the next generation";
}

TEST(BSPVirtualMapGeneratorBehaviourTest, FractionsOutsideZeroToOneAreClampedWithAWarningNamingTheField) {
  struct Case {
    // A pointer to member lets one loop body set and read whichever field the case names; name is
    // the text the warning has to contain.
    float BSPVirtualMapGeneratorBehaviour::*field;
    std::string name;
    float value;
    float expected;
    bool warns;
  };
  // NaN compares false with every number, so plain less-than and greater-than checks would let it
  // through; it has to end up as 0 with a warning.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Both ends of the range are legal: 1.0 and 0.0 stay without a warning, while 1.5 becomes 1 and
  // -0.25 becomes 0.
  const Case cases[] = {
      {&BSPVirtualMapGeneratorBehaviour::splitRange, "splitRange", 1.5f, 1.0f, true},
      {&BSPVirtualMapGeneratorBehaviour::splitRange, "splitRange", -0.25f, 0.0f, true},
      {&BSPVirtualMapGeneratorBehaviour::splitRange, "splitRange", nan, 0.0f, true},
      {&BSPVirtualMapGeneratorBehaviour::roomSizeMinRange, "roomSizeMinRange", -1.0f, 0.0f, true},
      {&BSPVirtualMapGeneratorBehaviour::roomSizeMaxRange, "roomSizeMaxRange", 2.0f, 1.0f, true},
      {&BSPVirtualMapGeneratorBehaviour::roomSizeMaxRange, "roomSizeMaxRange", 1.0f, 1.0f, false},
      {&BSPVirtualMapGeneratorBehaviour::roomSizeMinRange, "roomSizeMinRange", 0.0f, 0.0f, false},
      {&BSPVirtualMapGeneratorBehaviour::splitRange, "splitRange", 0.5f, 0.5f, false},
  };
  for (const Case& c : cases) {
    BSPVirtualMapGeneratorBehaviour component;
    component.*c.field = c.value;
    // A new capture for each case starts with no entries, and the other fields still hold their
    // in-range defaults, so one bad field must give exactly one warning.
    engine::LogCapture log;
    component.ForceCommonSenseOptions();
    EXPECT_EQ(component.*c.field, c.expected) << c.name << " " << c.value;
    if (c.warns) {
      // Fatal on purpose, because the next lines index the first entry.
      ASSERT_EQ(log.Entries().size(), 1u) << c.name << " " << c.value;
      EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
      EXPECT_NE(log.Entries()[0].text.find(c.name), std::string::npos) << log.Entries()[0].text;
    } else {
      EXPECT_TRUE(log.Entries().empty()) << c.name << " " << c.value;
    }
  }
}

TEST(BSPVirtualMapGeneratorBehaviourTest, CommonRulesRunToo) {
  BSPVirtualMapGeneratorBehaviour component;
  component.createStartAndEnd = false;
  component.forceStartAndEndInRooms = true;
  component.splitRange = 3.0f;
  engine::LogCapture log;
  component.ForceCommonSenseOptions();
  // With createStartAndEnd off, the flag is cleared in the same call that clamps splitRange from 3
  // to 1, so both groups of rules ran.
  EXPECT_FALSE(component.forceStartAndEndInRooms);
  EXPECT_EQ(component.splitRange, 1.0f);
  // Settings that are no fractions stay as they are.
  component.nSplits = 12;
  component.maxCorridorWidth = 7;
  component.ForceCommonSenseOptions();
  EXPECT_EQ(component.nSplits, 12);
  EXPECT_EQ(component.maxCorridorWidth, 7);
}

TEST(BSPVirtualMapGeneratorBehaviourTest, GeneratesSeededStoreysWithRooms) {
  auto generate = [](std::int32_t seed) {
    BSPVirtualMapGeneratorBehaviour component;
    component.nSplits = 2;
    component.ForceCommonSenseOptions();
    // Comes after the correction so that the generator receives corrected values.
    component.Initialise();
    EXPECT_EQ(component.InitialiseSeed(true, seed), static_cast<std::uint32_t>(seed));
    return component.GenerateAllMaps(12, 9, 2);
  };
  const auto first = generate(17);
  const auto second = generate(17);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  for (std::size_t storey = 0; storey < 2; ++storey) {
    ASSERT_TRUE(first[storey]->HasRooms());
    EXPECT_EQ(first[storey]->rooms->size(), second[storey]->rooms->size());
    EXPECT_EQ(first[storey]->start, second[storey]->start);
    EXPECT_EQ(first[storey]->end, second[storey]->end);
    for (std::int32_t x = 0; x < first[storey]->Width(); ++x) {
      for (std::int32_t y = 0; y < first[storey]->Height(); ++y) {
        // Compares grid positions, so walls and doors count as well as floors; the fatal check
        // stops at the first difference instead of reporting each one.
        ASSERT_EQ(first[storey]->GetCell(x, y)->Type(), second[storey]->GetCell(x, y)->Type());
      }
    }
  }
  // The upper storey begins where the lower one ends, so the stairs line up.
  EXPECT_EQ(first[1]->start, first[0]->end);
}

TEST(BSPVirtualMapGeneratorBehaviourTest, CloneCarriesTheSettings) {
  BSPVirtualMapGeneratorBehaviour component;
  component.nSplits = 4;
  component.roomSizeMaxRange = 0.6f;
  const std::unique_ptr<engine::Component> copy = component.Clone();
  // The cast gives null if Clone built another type. The result is only borrowed: copy keeps
  // ownership.
  const auto* clone = dynamic_cast<const BSPVirtualMapGeneratorBehaviour*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->nSplits, 4);
  EXPECT_EQ(clone->roomSizeMaxRange, 0.6f);
}

}  // namespace
}  // namespace DungeonGenerator
