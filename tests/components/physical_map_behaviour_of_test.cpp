/*
 * Runs one set of checks over six renderer components, each paired with the physical map type it
 * must make. The fixture puts a fresh component on an object named "Dungeon", and the tests reach
 * it both directly and through its base types. Together they check that a generated map refers to
 * the component's own settings, that cloning carries those settings over, and that lookup and log
 * lines lead back to the carrying object.
 */
#include "components/physical_map_behaviour_of.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/meshes_3d_physical_map_behaviour.h"
#include "components/sprites2d_physical_map_behaviour.h"
#include "components/sprites3d_physical_map_behaviour.h"
#include "components/template_oriented_sections_physical_map_behaviour.h"
#include "components/template_sections_physical_map_behaviour.h"
#include "components/templates2d_physical_map_behaviour.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

// One renderer kind: its settings component and the physical map it makes.
template <class C, class M>
struct Kind {
  using Component = C;
  using Map = M;
};

template <class K>
class PhysicalMapBehaviourOfTest : public ::testing::Test {
 protected:
  using Component = typename K::Component;
  using Map = typename K::Map;

  // Members are built in this order: the object needs the scene, and the component needs the
  // object.
  engine::Scene scene;
  engine::GameObject& carrier = scene.CreateObject("Dungeon");
  Component& component = carrier.AddComponent<Component>();
};

using Kinds =
    ::testing::Types<Kind<Meshes3DPhysicalMapBehaviour, Meshes3DPhysicalMap>,
                     Kind<Sprites2DPhysicalMapBehaviour, Sprites2DPhysicalMap>,
                     Kind<Sprites3DPhysicalMapBehaviour, Sprites3DPhysicalMap>,
                     Kind<Templates2DPhysicalMapBehaviour, Templates2DPhysicalMap>,
                     Kind<TemplateSectionsPhysicalMapBehaviour, TemplateSectionsPhysicalMap>,
                     Kind<TemplateOrientedSectionsPhysicalMapBehaviour, TemplateOrientedSectionsPhysicalMap>>;
// Each test below is instantiated once per entry of Kinds, so a renderer added to that list gets
// the whole set.
TYPED_TEST_SUITE(PhysicalMapBehaviourOfTest, Kinds);

TYPED_TEST(PhysicalMapBehaviourOfTest, GenerateMakesAMapReadingTheComponentsSettingsUnderItsObject) {
  using Map = typename TestFixture::Map;
  // Calling through the base reference exercises the virtual path a caller without the concrete
  // type would use.
  PhysicalMapBehaviour& stage = this->component;
  auto interpreter = std::make_shared<testing::ScriptedInterpreter>();
  // The cast gives null if the stage makes a map of another kind, and the assertion then stops the
  // test before the map is used.
  auto map = std::dynamic_pointer_cast<Map>(stage.Generate(testing::MakeStoreys(1), nullptr, interpreter));
  ASSERT_NE(map, nullptr);
  // Addresses are compared, not values: the map must point at the component's settings, not at a
  // copy.
  EXPECT_EQ(map->settings, &this->component.Settings());
  EXPECT_EQ(map->carrier.get(), &this->carrier);
  ASSERT_TRUE(map->rootMapGo);
  EXPECT_EQ(map->rootMapGo->transform().parent(), &this->carrier.transform());
  // The cast converts to the base type before comparing, because a base subobject may sit at
  // another address than the whole object.
  EXPECT_EQ(&stage.RendererSettings(), static_cast<PhysicalMapSettings*>(&this->component.Settings()));
}

TYPED_TEST(PhysicalMapBehaviourOfTest, CloneIsAComponentOfTheSameKindWithTheSameSettings) {
  using Component = typename TestFixture::Component;
  // A flag, an enum and an optional list are changed so that a clone with fresh defaults would
  // fail; createEntranceAndExit is left alone and must stay false.
  this->component.createPlayer = true;
  this->component.mapPlaneOrientation = MapPlaneOrientation::YZ;
  // emplace(1) fills the optional with a list of one default element, which the next line then
  // changes.
  this->component.rockVariations.emplace(1);
  this->component.rockVariations->front().weight = 5;
  auto copy = this->component.Clone();
  auto* typed = dynamic_cast<Component*>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_TRUE(typed->createPlayer);
  EXPECT_FALSE(typed->createEntranceAndExit);
  EXPECT_EQ(typed->mapPlaneOrientation, MapPlaneOrientation::YZ);
  ASSERT_TRUE(typed->rockVariations.has_value());
  ASSERT_EQ(typed->rockVariations->size(), 1u);
  EXPECT_EQ(typed->rockVariations->front().weight, 5);
}

TYPED_TEST(PhysicalMapBehaviourOfTest, TheSettingsAreFoundOnTheObjectWithoutNamingTheComponent) {
  // The lookup names only the settings base. The template keyword is needed because the type of
  // this depends on the test's type parameter.
  const auto* settings = this->carrier.template GetComponent<const PhysicalMapSettings>();
  EXPECT_EQ(settings, static_cast<const PhysicalMapSettings*>(&this->component.Settings()));
}

TYPED_TEST(PhysicalMapBehaviourOfTest, TheLinesOfTheSettingsNameTheComponentsObject) {
  // The capture has to exist before the lookup that is expected to fail, or its single log entry
  // would be missed.
  engine::LogCapture log;
  EXPECT_EQ(this->component.GetTemplate(CellType::None, DirectionType::None), nullptr);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].context, "Dungeon");
}

}  // namespace
}  // namespace DungeonGenerator
