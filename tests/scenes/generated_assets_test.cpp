#include "scenes/generated_assets.h"

#include <gtest/gtest.h>

#include "engine/material.h"
#include "engine/resources.h"
#include "engine/sound_clip.h"
#include "engine/sprite.h"

namespace Dreadmere {
namespace {

using namespace engine;

class GeneratedAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterGeneratedAssets(); }
  void TearDown() override { Resources::Clear(); }
};

TEST_F(GeneratedAssetsTest, TexturesSpritesAndMaterialsUnderTheirPaths) {
  for (const char* name : {"Floor", "Wall", "Door", "Ceiling"}) {
    const auto material = Resources::Load<Material>(TexturePath(name));
    ASSERT_NE(material, nullptr) << name;
    EXPECT_EQ(material->mainTexture, Resources::Load<Texture>(TexturePath(name))) << name;
  }
  for (const char* name : {"Skeleton", "Candy", "Candy2", "Candy3", "Key", "Cauldron"}) {
    const auto sprite = Resources::Load<Sprite>(TexturePath(name));
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->texture, Resources::Load<Texture>(TexturePath(name))) << name;
    EXPECT_GT(sprite->worldSize().y, 0.4f) << name;
    EXPECT_LT(sprite->worldSize().y, 2.5f) << name;
  }
  for (const char* name : {"PowerBar", "PowerBarBack", "RedPowerBar"})
    EXPECT_NE(Resources::Load<Texture>(TexturePath(name)), nullptr) << name;
}

TEST_F(GeneratedAssetsTest, SoundsAndTheFourTracks) {
  EXPECT_EQ(Resources::LoadAll<SoundClip>(kSoundFolder).size(), 8u);
  const auto tracks = Resources::LoadAll<SoundClip>(kMusicFolder);
  ASSERT_EQ(tracks.size(), 4u);
  EXPECT_EQ(tracks[0]->name, "Music1");
  EXPECT_EQ(tracks[3]->name, "Music4");
  EXPECT_NE(Resources::Load<SoundClip>(SoundPath("KeyPickup")), nullptr);
}

TEST(GeneratedAssetPathsTest, MusicPathsCountFromOneAndClampOutsideTheFour) {
  EXPECT_EQ(MusicPath(0), "Dreadmere/Music/Music1");
  EXPECT_EQ(MusicPath(3), "Dreadmere/Music/Music4");
  EXPECT_EQ(MusicPath(9), "Dreadmere/Music/Music1");
  EXPECT_EQ(TexturePath("Key"), "Dreadmere/Textures/Key");
}

}  // namespace
}  // namespace Dreadmere
