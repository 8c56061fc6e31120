#include "scenes/surface_images.h"

#include <gtest/gtest.h>

#include <functional>

namespace Dreadmere {
namespace {

using engine::Image;

TEST(SurfaceImagesTest, SurfacesAreOpaqueRepeatableAndSurviveBadSizes) {
  const std::function<Image(int)> makers[] = {MakeFloorImage, MakeWallImage, MakeDoorImage, MakeCeilingImage};
  for (const auto& make : makers) {
    const Image a = make(64), b = make(64);
    EXPECT_EQ(a.width, 64);
    EXPECT_EQ(a.rgba, b.rgba);  // the same on every run
    for (int size : {0, -5}) {
      const Image tiny = make(size);
      EXPECT_EQ(tiny.width, 1);
      EXPECT_EQ(tiny.GetPixel(0, 0).a, 255);
    }
  }
}

}  // namespace
}  // namespace Dreadmere
