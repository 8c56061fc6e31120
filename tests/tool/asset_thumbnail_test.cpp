// The pictures of assets the workbench shows beside its variation records, and the Base64 text
// that carries them in the asset list.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "apps/korvane/asset_thumbnail.h"
#include "apps/korvane/base64_text.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "engine/sprite.h"

namespace korvane_tool {
namespace {

using engine::Color32;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kClear{0, 0, 0, 0};

struct Base64Case {
  const char* bytes;
  const char* text;
};

class Base64Test : public ::testing::TestWithParam<Base64Case> {};

// The test vectors of RFC 4648, section 10.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Test,
                         ::testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="},
                                           Base64Case{"fo", "Zm8="}, Base64Case{"foo", "Zm9v"},
                                           Base64Case{"foob", "Zm9vYg=="}, Base64Case{"fooba", "Zm9vYmE="},
                                           Base64Case{"foobar", "Zm9vYmFy"}));

TEST_P(Base64Test, EncodesAsTheRfcDoes) { EXPECT_EQ(Base64(GetParam().bytes), GetParam().text); }

TEST(Base64Test, EncodesBytesAboveSeven) { EXPECT_EQ(Base64(std::string("\xff\xfe\x00", 3)), "//4A"); }

class AssetThumbnailTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* path :
         {"Test/Thumb/Texture", "Test/Thumb/Sprite", "Test/Thumb/Floor", "Test/Thumb/Empty"})
      engine::Resources::Unregister(path);
  }
  // A texture of two pixels: red on the left, blue on the right.
  static std::shared_ptr<engine::Texture> RedBlue() {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "red-blue";
    texture->image = engine::Image(2, 1);
    texture->image.SetPixel(0, 0, kRed);
    texture->image.SetPixel(1, 0, kBlue);
    return texture;
  }
};

TEST_F(AssetThumbnailTest, ATextureIsScaledIntoTheSquareKeepingItsShape) {
  engine::Resources::Register<engine::Texture>("Test/Thumb/Texture", RedBlue());
  const auto picture = AssetThumbnail("Test/Thumb/Texture", 48);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 48);
  ASSERT_EQ(picture->height, 48);
  // Twice as wide as high: 48 x 24 in the middle, clear above and below.
  EXPECT_EQ(picture->GetPixel(0, 12), kRed);
  EXPECT_EQ(picture->GetPixel(23, 35), kRed);
  EXPECT_EQ(picture->GetPixel(24, 12), kBlue);
  EXPECT_EQ(picture->GetPixel(47, 35), kBlue);
  EXPECT_EQ(picture->GetPixel(0, 11), kClear);
  EXPECT_EQ(picture->GetPixel(47, 36), kClear);
}

TEST_F(AssetThumbnailTest, ASpriteShowsOnlyItsRectangle) {
  auto sprite = engine::Sprite::FromTexture(RedBlue());
  sprite->rect = engine::Rect(1, 0, 1, 1);
  engine::Resources::Register<engine::Sprite>("Test/Thumb/Sprite", sprite);
  const auto picture = AssetThumbnail("Test/Thumb/Sprite", 16);
  ASSERT_TRUE(picture);
  for (int y : {0, 15})
    for (int x : {0, 15}) EXPECT_EQ(picture->GetPixel(x, y), kBlue) << x << ", " << y;
}

TEST_F(AssetThumbnailTest, ATemplatesMeshIsDrawnInItsMaterialsColour) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  auto floor = engine::ObjectTemplate::Create("Floor");
  floor->root().AddComponent<engine::MeshFilter>().sharedMesh = mesh;
  auto material = std::make_shared<engine::Material>();
  material->color = {0, 200, 0, 255};
  floor->root().AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  engine::Resources::Register<engine::ObjectTemplate>("Test/Thumb/Floor", floor);

  const auto picture = AssetThumbnail("Test/Thumb/Floor", 48);
  ASSERT_TRUE(picture);
  const Color32 middle = picture->GetPixel(24, 24);
  EXPECT_EQ(middle.a, 255);
  EXPECT_EQ(middle.r, 0);
  EXPECT_EQ(middle.b, 0);
  EXPECT_GT(middle.g, 60);
  // A square seen from above a corner is a diamond: its picture's corners stay clear.
  EXPECT_EQ(picture->GetPixel(0, 0), kClear);
  EXPECT_EQ(picture->GetPixel(47, 47), kClear);
}

TEST_F(AssetThumbnailTest, NothingToDrawGivesNoPicture) {
  engine::Resources::Register<engine::ObjectTemplate>("Test/Thumb/Empty",
                                                      engine::ObjectTemplate::Create("Empty"));
  EXPECT_FALSE(AssetThumbnail("Test/Thumb/Empty"));
  EXPECT_FALSE(AssetThumbnail("Test/Thumb/Nowhere"));
  engine::Resources::Register<engine::Texture>("Test/Thumb/Texture", RedBlue());
  EXPECT_FALSE(AssetThumbnail("Test/Thumb/Texture", 0));
}

}  // namespace
}  // namespace korvane_tool
