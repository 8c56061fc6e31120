#include "physical/default_assets_2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "physical/default_assets_2d_looks.h"
#include "physical/default_assets_2d_paths.h"
#include "physical/default_assets_2d_sections.h"

namespace DungeonGenerator {
namespace {

using namespace default_assets_2d;

// Joins folder and name without adding a separator, so the folder has to bring its own.
std::shared_ptr<engine::ObjectTemplate> Load(std::string_view folder, const std::string& name) {
  return engine::Resources::Load<engine::ObjectTemplate>(std::string(folder) + name);
}

// True when some solid part of the section covers the point (local coordinates of the section;
// the parts are unturned children).
bool Solid(const engine::ObjectTemplate& section, engine::Vector3 point) {
  for (const engine::Transform* child : section.root().transform().children()) {
    const auto* shape = child->gameObject().GetComponent<engine::BoxCollider>();
    if (shape == nullptr) continue;
    const engine::Bounds b = shape->LocalBounds();
    const engine::Vector3 lo = b.min() + child->localPosition(), hi = b.max() + child->localPosition();
    if (point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
        point.z <= hi.z) {
      return true;
    }
  }
  return false;
}

// Which edges of the section are walled: the middle of each edge, at half the wall height.
std::uint8_t ClosedSides(const engine::ObjectTemplate& section) {
  // The probe sits 0.05 inside the tile's edge, so that it falls within the thickness of a wall
  // and not on its outer face.
  const float edge = kSectionTileSize * 0.5f - 0.05f;
  const float y = kSectionWallHeight * 0.5f;
  std::uint8_t closed = 0;
  // North is +z and east is +x, and each hit sets one bit. DefaultSectionU, open only to the
  // north, gives kEast | kSouth | kWest.
  if (Solid(section, {0, y, edge})) closed |= kNorth;
  if (Solid(section, {edge, y, 0})) closed |= kEast;
  if (Solid(section, {0, y, -edge})) closed |= kSouth;
  if (Solid(section, {-edge, y, 0})) closed |= kWest;
  return closed;
}

class DefaultAssets2DTest : public ::testing::Test {
 protected:
  // Runs before each test; paths already taken are kept, so repeated calls do not replace assets.
  void SetUp() override { RegisterDefault2DAssets(); }
};

TEST_F(DefaultAssets2DTest, SectionsAreWalledExactlyOnTheirClosedSides) {
  const struct {
    std::string_view folder;
    const char* name;
    std::uint8_t open;
  } cases[] = {
      {kSectionsFolder, "DefaultSectionU", kNorth},
      {kSectionsFolder, "DefaultSectionI", kNorth | kSouth},
      {kSectionsFolder, "DefaultSectionL", kNorth | kEast},
      {kSectionsFolder, "DefaultSectionT", kEast | kSouth | kWest},
      {kSectionsFolder, "DefaultSectionX", kAllSides},
      {kOrientedSectionsFolder, "DefaultOrientedSection_U_E", kEast},
      {kOrientedSectionsFolder, "DefaultOrientedSection_U_S", kSouth},
      {kOrientedSectionsFolder, "DefaultOrientedSection_I_WE", kWest | kEast},
      {kOrientedSectionsFolder, "DefaultOrientedSection_L_SW", kSouth | kWest},
      {kOrientedSectionsFolder, "DefaultOrientedSection_T_N", kEast | kSouth | kWest},
      {kOrientedSectionsFolder, "DefaultOrientedSection_T_W", kNorth | kEast | kSouth},
      {kOrientedSectionsFolder, "DefaultOrientedSection_X", kAllSides},
  };
  for (const auto& c : cases) {
    const auto section = Load(c.folder, c.name);
    ASSERT_TRUE(section) << c.name;
    EXPECT_EQ(ClosedSides(*section), kAllSides & ~c.open) << c.name;
    // Open crossings keep their corner posts, so corridors do not leak at junctions.
    if (c.open == kAllSides) {
      const float corner = kSectionTileSize * 0.5f - 0.05f;
      EXPECT_TRUE(Solid(*section, {corner, 1, corner})) << c.name;
    }
  }
}

TEST_F(DefaultAssets2DTest, SectionMeshesMeasureOneTileDeepAndTheirFloorIsFoundFromAbove) {
  const auto section = Load(kSectionsFolder, "DefaultSectionU");
  const auto* filter = section->root().GetComponent<engine::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_FLOAT_EQ(filter->bounds().size().z, kSectionTileSize);
  // The floor thickness comes on top of the wall height, so the slab takes nothing away from the
  // walls.
  EXPECT_FLOAT_EQ(filter->bounds().size().y, kSectionWallHeight + kSectionFloorThickness);
  EXPECT_NE(section->root().GetComponent<engine::BoxCollider>(), nullptr);
  const auto rock = Load(kSectionsFolder, "DefaultSectionRock");
  ASSERT_TRUE(rock);
  const auto* block = rock->root().GetComponent<engine::BoxCollider>();
  ASSERT_NE(block, nullptr);
  EXPECT_FLOAT_EQ(block->LocalBounds().max().y, kSectionWallHeight);
}

TEST_F(DefaultAssets2DTest, EveryLookIsATextureAndASpriteOfItsOwnPicture) {
  std::vector<std::shared_ptr<engine::Texture>> textures;
  for (const Look& look : Looks()) {
    const std::string name(look.name);
    auto texture = engine::Resources::Load<engine::Texture>(std::string(kSharedTexturesFolder) + name);
    auto sprite = engine::Resources::Load<engine::Sprite>(std::string(kDefaultSpritesFolder) + name);
    // Both lookups must succeed before either pointer is followed; a failed ASSERT ends the test
    // here.
    ASSERT_TRUE(texture && sprite) << name;
    EXPECT_EQ(sprite->name, name);
    EXPECT_EQ(texture->image.width, kLookPixels);
    // Sprites are as wide as the sprite renderer's default tile.
    EXPECT_FLOAT_EQ(sprite->worldSize().x, 4.0f);
    for (const auto& other : textures)
      EXPECT_NE(other->image.rgba, texture->image.rgba) << name << " " << other->name;
    // Added only after the comparison, as a picture would otherwise be compared with itself and
    // fail. Each pair is thus compared once.
    textures.push_back(texture);
  }
}

TEST_F(DefaultAssets2DTest, FlatTemplatesCarryASpriteAndAShapeAsLargeAsTheTile) {
  for (const char* name : {"CorridorFloor", "RoomWallT", "Door", "RoomDoor", "Rock"}) {
    const auto t = Load(kTemplates2DFolder, name);
    ASSERT_TRUE(t) << name;
    const auto* renderer = t->root().GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer && renderer->sprite) << name;
    // The shape has to match the 4 world units that a look's sprite is wide.
    EXPECT_EQ(t->root().GetComponent<engine::BoxCollider2D>()->size, engine::Vector2(4, 4));
  }
  const auto tile = engine::Resources::Load<engine::ObjectTemplate>(kSpriteTemplate2DPath);
  ASSERT_TRUE(tile);
  EXPECT_NE(tile->root().GetComponent<engine::SpriteRenderer>(), nullptr);
  EXPECT_NE(tile->root().GetComponent<engine::BoxCollider2D>(), nullptr);
  const auto textured = engine::Resources::Load<engine::ObjectTemplate>(kDefaultTilePath);
  ASSERT_TRUE(textured);
  EXPECT_NE(textured->root().GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
}

TEST_F(DefaultAssets2DTest, AnAssetTheApplicationRegisteredFirstIsKept) {
  const std::string path = std::string(kSectionsFolder) + "DefaultSectionL";
  // Held so that the built-in section can be restored at the end. Without that, a later test
  // loading DefaultSectionL would get OwnBend.
  const auto kept = engine::Resources::Load<engine::ObjectTemplate>(path);
  const auto own = engine::ObjectTemplate::Create("OwnBend");
  engine::Resources::Register<engine::ObjectTemplate>(path, own);
  // A second registration, now with the path taken: it must leave OwnBend in place.
  RegisterDefault2DAssets();
  EXPECT_EQ(engine::Resources::Load<engine::ObjectTemplate>(path), own);
  engine::Resources::Register<engine::ObjectTemplate>(path, kept);
}

}  // namespace
}  // namespace DungeonGenerator
