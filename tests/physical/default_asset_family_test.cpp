#include "physical/default_asset_family.h"

#include <gtest/gtest.h>

#include <memory>

#include "interpretation/section_interpreter_behaviour.h"
#include "interpretation/standard_map_interpreter_behaviour.h"
#include "interpretation/tile_map_interpreter_behaviour.h"

namespace DungeonGenerator {
namespace {

class DerivedStandardBehaviour : public StandardMapInterpreterBehaviour {
 public:
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<DerivedStandardBehaviour>(*this);
  }
};

class UnknownInterpreterBehaviour : public MapInterpreterBehaviour {
 public:
  std::shared_ptr<MapInterpreter> Generate() override { return nullptr; }
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<UnknownInterpreterBehaviour>(*this);
  }
};

TEST(DefaultAssetFamilyTest, TheStandardInterpreterAndItsDerivedKindsUseTheStandardFamily) {
  const StandardMapInterpreterBehaviour standard;
  const DerivedStandardBehaviour derived;
  const UnknownInterpreterBehaviour unknown;
  EXPECT_EQ(DefaultAssetFamilyFor(&standard), DefaultAssetFamily::StandardMap);
  EXPECT_EQ(DefaultAssetFamilyFor(&derived), DefaultAssetFamily::StandardMap);
  EXPECT_EQ(DefaultAssetFamilyFor(&unknown), DefaultAssetFamily::None);
  EXPECT_EQ(DefaultAssetFamilyFor(nullptr), DefaultAssetFamily::None);
}

TEST(DefaultAssetFamilyTest, TheTileMapInterpreterUsesTheTilesFamilyAndTheSectionOneNone) {
  const TileMapInterpreterBehaviour tiles;
  const SectionMapInterpreterBehaviour sections;
  EXPECT_EQ(DefaultAssetFamilyFor(&tiles), DefaultAssetFamily::Tiles3D);
  EXPECT_EQ(DefaultAssetFamilyFor(&sections), DefaultAssetFamily::None);
}

TEST(DefaultAssetFamilyTest, EachFamilyHasItsFolder) {
  EXPECT_EQ(DefaultAssetFolder(DefaultAssetFamily::StandardMap), "Korvane_Resources/3D/StandardMap/");
  EXPECT_EQ(DefaultAssetFolder(DefaultAssetFamily::Tiles3D), "Korvane_Resources/3D/Tiles3D/");
  EXPECT_EQ(DefaultAssetFolder(DefaultAssetFamily::None), "");
}

}  // namespace
}  // namespace DungeonGenerator
