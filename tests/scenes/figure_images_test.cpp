#include "scenes/figure_images.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace Dreadmere {
namespace {

using namespace engine;

int OpaquePixels(const Image& img) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) n += img.GetPixel(x, y).a == 255;
  return n;
}

std::size_t DistinctColours(const Image& img) {
  std::set<unsigned> colours;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Color32 c = img.GetPixel(x, y);
      colours.insert((c.r << 16) | (c.g << 8) | c.b);
    }
  return colours.size();
}

struct Maker {
  const char* name;
  std::function<Image()> make;
  bool figure;  // on a transparent background
};

const Maker kMakers[] = {
    {"floor", [] { return MakeFloorImage(); }, false},
    {"wall", [] { return MakeWallImage(); }, false},
    {"door", [] { return MakeDoorImage(); }, false},
    {"ceiling", [] { return MakeCeilingImage(); }, false},
    {"skeleton", [] { return MakeSkeletonImage(); }, true},
    {"candy", [] { return MakeCandyImage(); }, true},
    {"key", [] { return MakeKeyImage(); }, true},
    {"cauldron", [] { return MakeCauldronImage(); }, true},
};

TEST(ProceduralTexturesTest, SurfacesAreOpaqueAndTexturedFiguresStandOnTransparency) {
  for (const Maker& m : kMakers) {
    const Image img = m.make();
    ASSERT_FALSE(img.Empty()) << m.name;
    const int all = img.width * img.height;
    if (m.figure) {
      EXPECT_EQ(img.GetPixel(0, 0).a, 0) << m.name << ": corner should be see-through";
      // The figure covers a recognisable share of its square: neither a speck nor a block.
      EXPECT_GT(OpaquePixels(img), all / 20) << m.name;
      EXPECT_LT(OpaquePixels(img), all * 3 / 4) << m.name;
    } else {
      EXPECT_EQ(OpaquePixels(img), all) << m.name;
      EXPECT_GT(DistinctColours(img), 16u) << m.name << ": a surface needs grain";
    }
  }
}

TEST(ProceduralTexturesTest, EveryRunDrawsTheSamePixelsAndEveryTextureDiffers) {
  // Compared pairwise for equality: ordering byte vectors in a std::set trips GCC 12's false
  // -Wstringop-overread at -O3.
  std::vector<std::vector<std::uint8_t>> seen;
  for (const Maker& m : kMakers) {
    std::vector<std::uint8_t> pixels = m.make().rgba;
    EXPECT_EQ(pixels, m.make().rgba) << m.name;
    for (const auto& other : seen)
      EXPECT_NE(pixels, other) << m.name << " draws the pixels of an earlier texture";
    seen.push_back(std::move(pixels));
  }
  EXPECT_EQ(seen.size(), std::size(kMakers));
}

TEST(ProceduralTexturesTest, SizesAreHonouredAndDegenerateBarsStillHavePixels) {
  EXPECT_EQ(MakeWallImage(32).width, 32);
  EXPECT_EQ(MakeKeyImage(16).height, 16);
  const Image bar = MakeBarImage({0, 0, 0, 255}, {255, 0, 0, 255}, 0, -3);
  EXPECT_EQ(bar.width, 1);
  EXPECT_EQ(bar.height, 1);
  const Image wide = MakeBarImage({0, 0, 0, 255}, {200, 0, 0, 255}, 64, 8);
  EXPECT_LT(wide.GetPixel(0, 4).r, wide.GetPixel(63, 4).r);  // the gradient runs left to right
}

TEST(ProceduralTexturesTest, EachCandyKindIsWrappedInItsOwnColour) {
  const Color32 wrappers[] = {{235, 60, 140, 255}, {60, 200, 70, 255}, {50, 110, 240, 255}};
  for (const Color32 wrapper : wrappers) {
    const Image img = MakeCandyImage(64, wrapper);
    int own = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const Color32 c = img.GetPixel(x, y);
        own += c.r == wrapper.r && c.g == wrapper.g && c.b == wrapper.b && c.a == 255;
      }
    // A good part of the sweet shows the wrapper colour between its white stripes.
    EXPECT_GT(own, img.width * img.height / 20) << int(wrapper.g);
  }
  EXPECT_NE(MakeCandyImage(64, wrappers[1]).rgba, MakeCandyImage(64, wrappers[2]).rgba);
}

TEST(ProceduralTexturesTest, MakeTextureNamesItsImage) {
  const auto t = MakeTexture("Wall", MakeWallImage(8));
  EXPECT_EQ(t->name, "Wall");
  EXPECT_EQ(t->image.width, 8);
}

}  // namespace
}  // namespace Dreadmere
