#include "engine/resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

TEST_F(ResourcesTest, ForEachVisitsTheAssetsOfOneTypeInPathOrder) {
  auto wallB = std::make_shared<Texture>(Texture{"B", Image(1, 1)});
  auto wallA = std::make_shared<Texture>(Texture{"A", Image(1, 1)});
  Resources::Register("Korvane_Resources/Textures/B", wallB);
  Resources::Register("Korvane_Resources/3D/Wall", ObjectTemplate::Create("Wall"));
  Resources::Register("Korvane_Resources/Textures/A", wallA);
  Resources::Register("Korvane_Resources/Textures/A", Sprite::FromTexture(wallA, 32));

  std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures;
  Resources::ForEach<Texture>([&](const std::string& path, const std::shared_ptr<Texture>& texture) {
    textures.emplace_back(path, texture);
  });
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures[0].first, "Korvane_Resources/Textures/A");
  EXPECT_EQ(textures[0].second, wallA);
  EXPECT_EQ(textures[1].first, "Korvane_Resources/Textures/B");
  EXPECT_EQ(textures[1].second, wallB);
  int templates = 0;
  Resources::ForEach<ObjectTemplate>(
      [&](const std::string& path, const std::shared_ptr<ObjectTemplate>& found) {
        EXPECT_EQ(path, "Korvane_Resources/3D/Wall");
        EXPECT_EQ(found->name(), "Wall");
        ++templates;
      });
  EXPECT_EQ(templates, 1);
}

TEST_F(ResourcesTest, EveryChangeToTheRegistryIsANewRevisionAndReadingIsNone) {
  const std::uint64_t start = Resources::Revision();
  Resources::Register("Korvane_Resources/3D/Wall", ObjectTemplate::Create("Wall"));
  const std::uint64_t registered = Resources::Revision();
  EXPECT_NE(registered, start);
  Resources::Load<ObjectTemplate>("Korvane_Resources/3D/Wall");
  Resources::ForEach<ObjectTemplate>([](const std::string&, const std::shared_ptr<ObjectTemplate>&) {});
  EXPECT_EQ(Resources::Revision(), registered);
  Resources::Unregister("Korvane_Resources/3D/Wall");
  const std::uint64_t unregistered = Resources::Revision();
  EXPECT_NE(unregistered, registered);
  Resources::Clear();
  EXPECT_NE(Resources::Revision(), unregistered);
}

}  // namespace
}  // namespace engine
