/*
 * Fills the Resources registry with textures, a sprite and an object template, then looks them up
 * singly and by folder. The registry is static, so the fixture empties it around each test.
 * Lookups depend on path and type together.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/object_template.h"
#include "engine/sprite.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::Clear(); }
  void TearDown() override { Resources::Clear(); }
};

TEST_F(ResourcesTest, LoadsByPathAndTypeAndLoadAllIsInPathOrder) {
  // B is registered before A, so the order checked below can't come from registration.
  auto wallB = std::make_shared<Texture>(Texture{"B", Image(1, 1)});
  auto wallA = std::make_shared<Texture>(Texture{"A", Image(1, 1)});
  Resources::Register("Korvane_Resources/Textures/B", wallB);
  Resources::Register("Korvane_Resources/Textures/A", wallA);
  // The texture and the sprite share one path; the type given to Load picks between them.
  Resources::Register("Korvane_Resources/Textures/A", Sprite::FromTexture(wallA, 32));
  Resources::Register("Korvane_Resources/Textures2/C", std::make_shared<Texture>(Texture{"C", Image(1, 1)}));
  Resources::Register("Korvane_Resources/3D/Wall", ObjectTemplate::Create("Wall"));

  EXPECT_EQ(Resources::Load<Texture>("Korvane_Resources/Textures/A"), wallA);
  // Doubled and trailing slashes don't change which entry is found.
  EXPECT_EQ(Resources::Load<Texture>("Korvane_Resources//Textures/A/"), wallA);
  // One pixel at 32 pixels per unit is 1/32 of a unit.
  EXPECT_EQ(Resources::Load<Sprite>("Korvane_Resources/Textures/A")->worldSize(),
            Vector2(1.0f / 32, 1.0f / 32));
  EXPECT_EQ(Resources::Load<Sprite>("Korvane_Resources/Textures/B"), nullptr);
  EXPECT_EQ(Resources::Load<Texture>("Korvane_Resources/Missing"), nullptr);
  EXPECT_EQ(Resources::Load<ObjectTemplate>("Korvane_Resources/3D/Wall")->name(), "Wall");

  const auto all = Resources::LoadAll<Texture>("Korvane_Resources/Textures");
  ASSERT_EQ(all.size(), 2u);  // Textures2 is another folder
  EXPECT_EQ(all[0], wallA);
  EXPECT_EQ(all[1], wallB);
  EXPECT_EQ(Resources::LoadAll<Texture>("").size(), 3u);
  // The folder exists but holds only a template, so the result is an empty list.
  EXPECT_TRUE(Resources::LoadAll<Sprite>("Korvane_Resources/3D").empty());
}

}  // namespace
}  // namespace engine
