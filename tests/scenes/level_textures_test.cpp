/*
 * Checks that surface materials are made once and shared, while door materials are made anew on
 * each call. Both kinds must carry a texture, and surfaces may share an image without sharing a
 * material.
 */
#include "scenes/level_textures.h"

#include <gtest/gtest.h>

namespace Dreadmere::LevelTextures {
namespace {

TEST(LevelTexturesTest, EverySurfaceIsATexturedMaterialMadeOnce) {
  for (Surface s : {Surface::CorridorFloor, Surface::RoomFloor, Surface::CorridorWall, Surface::RoomWall,
                    Surface::PerimeterWall, Surface::DoorPost, Surface::Rock, Surface::CorridorCeiling,
                    Surface::RoomCeiling}) {
    const auto material = Material(s);
    ASSERT_TRUE(material) << static_cast<int>(s);
    ASSERT_TRUE(material->mainTexture);
    EXPECT_FALSE(material->mainTexture->image.Empty());
    EXPECT_EQ(Material(s), material);
  }
  // Floors of both kinds share one image; walls another.
  EXPECT_EQ(Material(Surface::CorridorFloor)->mainTexture, Material(Surface::RoomFloor)->mainTexture);
  EXPECT_NE(Material(Surface::CorridorFloor)->mainTexture, Material(Surface::CorridorWall)->mainTexture);
  // A value outside the enum gives null instead of some default surface.
  EXPECT_EQ(Material(static_cast<Surface>(99)), nullptr);
}

TEST(LevelTexturesTest, DoorMaterialKeepsItsColourAsALightTint) {
  const auto material = DoorMaterial("Door", {100, 50, 0, 255});
  EXPECT_EQ(material->name, "Door");
  ASSERT_TRUE(material->mainTexture);
  // Each colour channel becomes 153 + 0.4 times its value: 100 gives 193, 50 gives 173 and 0 gives
  // 153. Even black stays light enough for the texture to show.
  EXPECT_EQ(material->color, (engine::Color32{193, 173, 153, 255}));
  EXPECT_NE(DoorMaterial("Door", {100, 50, 0, 255}), material);
}

}  // namespace
}  // namespace Dreadmere::LevelTextures
