/*
 * Runs one set of typed tests over three interpreter components, each described by a Kind, and
 * adds one plain test for the section kind. The tests follow the link between a component and the
 * interpreters it makes: the component holds the settings, and an interpreter reads and writes
 * them through a pointer.
 */
#include "components/map_interpreter_behaviour_of.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "components/section_interpreter_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "components/tile_map_interpreter_behaviour.h"
#include "engine/scene.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

// One interpreter kind: its settings component, the interpreter it makes, and whether its maps
// have rooms.
template <class C, class I, bool Rooms>
struct Kind {
  using Component = C;
  using Interpreter = I;
  static constexpr bool supportsRooms = Rooms;
};

// The base class depends on K, so tests must reach its members through this-> and its aliases
// through TestFixture.
template <class K>
class MapInterpreterBehaviourOfTest : public ::testing::Test {
 protected:
  using Component = typename K::Component;
  using Interpreter = typename K::Interpreter;

  engine::Scene scene;
  engine::GameObject& carrier = scene.CreateObject("Generator");
  Component& component = carrier.AddComponent<Component>();
};

using Kinds = ::testing::Types<Kind<StandardMapInterpreterBehaviour, StandardMapInterpreter, true>,
                               Kind<TileMapInterpreterBehaviour, TileMapInterpreter, true>,
                               Kind<SectionMapInterpreterBehaviour, SectionMapInterpreter, false>>;
// A Kind added to the list above gets every typed test below without further code.
TYPED_TEST_SUITE(MapInterpreterBehaviourOfTest, Kinds);

TYPED_TEST(MapInterpreterBehaviourOfTest, SaysWhetherItsMapsHaveRooms) {
  const MapInterpreterBehaviour& stage = this->component;
  EXPECT_EQ(stage.SupportsRooms(), TypeParam::supportsRooms);
}

TYPED_TEST(MapInterpreterBehaviourOfTest, GenerateMakesAFreshInterpreterReadingTheComponentsSettings) {
  using Interpreter = typename TestFixture::Interpreter;
  MapInterpreterBehaviour& stage = this->component;
  // The cast gives null when Generate makes an interpreter of another kind, so the null checks
  // below also check the type.
  auto first = std::dynamic_pointer_cast<Interpreter>(stage.Generate());
  auto second = std::dynamic_pointer_cast<Interpreter>(stage.Generate());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The addresses match, so the settings are not copied. The component must therefore outlive any
  // interpreter still in use.
  EXPECT_EQ(first->settings, &this->component.Settings());
  EXPECT_EQ(first->nStairs, 0);
  EXPECT_EQ(first->physical_map, nullptr);
  // A flag set on the component after the interpreter was made is what the interpreter reads.
  this->component.usePerimeter = true;
  EXPECT_TRUE(first->Settings().usePerimeter);
}

TYPED_TEST(MapInterpreterBehaviourOfTest, CloneIsAComponentOfTheSameKindWithTheSameSettings) {
  using Component = typename TestFixture::Component;
  this->component.usePerimeter = true;
  this->component.addCeilingToRooms = true;
  // The orientation flag belongs to the tile settings. The constexpr branch is dropped for other
  // kinds, where naming the field would not compile.
  if constexpr (std::is_base_of_v<TileMapInterpreterSettings, Component>)
    this->component.orientPerimeter = true;
  auto copy = this->component.Clone();
  auto* typed = dynamic_cast<Component*>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_TRUE(typed->usePerimeter);
  EXPECT_TRUE(typed->addCeilingToRooms);
  // This flag was never set above, so it shows that the clone does not simply turn everything on.
  EXPECT_FALSE(typed->drawDoors);
  if constexpr (std::is_base_of_v<TileMapInterpreterSettings, Component>) {
    EXPECT_TRUE(typed->orientPerimeter);
    EXPECT_FALSE(typed->fillWithFloors);
  }
}

TYPED_TEST(MapInterpreterBehaviourOfTest, TheSettingsAreFoundOnTheObjectWithoutNamingTheComponent) {
  // The lookup is by the settings base type, so code holding only the object can read the flags
  // without knowing the interpreter kind.
  const auto* settings = this->carrier.template GetComponent<const MapInterpreterSettings>();
  EXPECT_EQ(settings, &this->component.Settings());
}

TEST(SectionMapInterpreterBehaviourTest, InterpretingTurnsShapedFloorsOnInTheComponentForGood) {
  SectionMapInterpreterBehaviour component;
  auto interpreter = component.Generate();
  const std::vector<std::shared_ptr<VirtualMap>> none;
  // An empty list of maps is enough to turn the flag on. It is written to the component's own
  // settings, so it stays on for later interpreters too.
  interpreter->ReadMaps(none);
  EXPECT_TRUE(component.useDirectionalFloors);
}

}  // namespace
}  // namespace DungeonGenerator
