/*
 * Checks how the default asset family is chosen from the components of a game object and which
 * folder belongs to each family. A table pairs a function that adds components with the expected
 * family; each row runs on a new object, which DefaultAssetFamilyFor then inspects. Two local
 * behaviours widen the range of kinds: a subclass of the standard one and one unrelated to it.
 */
#include "physical/default_asset_family.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/section_interpreter_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "components/tile_map_interpreter_behaviour.h"
#include "engine/scene.h"

namespace DungeonGenerator {
namespace {

class DerivedStandardBehaviour : public StandardMapInterpreterBehaviour {
 public:
  // Copies as the derived type, so a clone is still a DerivedStandardBehaviour and not its base.
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<DerivedStandardBehaviour>(*this);
  }
};

// An interpreter settings component of a kind the renderers have no assets for.
class UnknownInterpreterBehaviour : public MapInterpreterBehaviour, public MapInterpreterSettings {
 public:
  // Makes no interpreter: the cases below add this component only for its type.
  std::shared_ptr<MapInterpreter> Generate() override { return nullptr; }
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<UnknownInterpreterBehaviour>(*this);
  }
};

// addComponents runs on a new carrier, and the order of its calls is the order of the components,
// which the last two cases depend on.
struct FamilyCase {
  std::string name;
  std::function<void(engine::GameObject&)> addComponents;
  DefaultAssetFamily expected;
};

TEST(DefaultAssetFamilyTest, TheFirstInterpreterSettingsOnTheObjectChooseTheFamily) {
  const std::vector<FamilyCase> cases = {
      {"Standard", [](engine::GameObject& o) { o.AddComponent<StandardMapInterpreterBehaviour>(); },
       DefaultAssetFamily::StandardMap},
      // Derived kinds of the standard interpreter build the same pieces.
      {"DerivedStandard", [](engine::GameObject& o) { o.AddComponent<DerivedStandardBehaviour>(); },
       DefaultAssetFamily::StandardMap},
      {"TileMap", [](engine::GameObject& o) { o.AddComponent<TileMapInterpreterBehaviour>(); },
       DefaultAssetFamily::Tiles3D},
      {"Section", [](engine::GameObject& o) { o.AddComponent<SectionMapInterpreterBehaviour>(); },
       DefaultAssetFamily::None},
      {"Unknown", [](engine::GameObject& o) { o.AddComponent<UnknownInterpreterBehaviour>(); },
       DefaultAssetFamily::None},
      {"NoInterpreter", [](engine::GameObject&) {}, DefaultAssetFamily::None},
      // The driver uses the first interpreter component; a later one does not count.
      {"UnknownBeforeStandard",
       [](engine::GameObject& o) {
         o.AddComponent<UnknownInterpreterBehaviour>();
         o.AddComponent<StandardMapInterpreterBehaviour>();
       },
       DefaultAssetFamily::None},
      {"TileMapBeforeStandard",
       [](engine::GameObject& o) {
         o.AddComponent<TileMapInterpreterBehaviour>();
         o.AddComponent<StandardMapInterpreterBehaviour>();
       },
       DefaultAssetFamily::Tiles3D},
  };
  for (const FamilyCase& c : cases) {
    // A scene per case keeps the components of one row away from the next, where an earlier one
    // would decide the family.
    engine::Scene scene;
    engine::GameObject& carrier = scene.CreateObject("Dungeon");
    c.addComponents(carrier);
    EXPECT_EQ(DefaultAssetFamilyFor(carrier), c.expected) << c.name;
  }
}

TEST(DefaultAssetFamilyTest, EachFamilyHasItsFolder) {
  // The folder ends in a slash because an asset's path is the folder followed directly by its
  // name.
  EXPECT_EQ(DefaultAssetFolder(DefaultAssetFamily::StandardMap), "Korvane_Resources/3D/StandardMap/");
  EXPECT_EQ(DefaultAssetFolder(DefaultAssetFamily::Tiles3D), "Korvane_Resources/3D/Tiles3D/");
  EXPECT_EQ(DefaultAssetFolder(DefaultAssetFamily::None), "");
}

}  // namespace
}  // namespace DungeonGenerator
