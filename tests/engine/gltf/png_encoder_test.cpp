/*
 * Encodes images and decodes them with the test decoder to compare size and pixels, then checks
 * that images whose size and buffer do not fit are refused.
 */
#include "engine/gltf/png_encoder.h"

#include <gtest/gtest.h>

#include "tests/engine/gltf/test_png_decoder.h"

namespace engine {
namespace {

TEST(PngEncoderTest, RoundTripsEveryPixelWithRowZeroFirst) {
  Image image(3, 2, {10, 20, 30, 255});
  image.SetPixel(0, 0, {255, 0, 0, 255});
  image.SetPixel(2, 1, {0, 0, 255, 128});
  const std::optional<std::string> png = EncodePng(image);
  ASSERT_TRUE(png);
  // The first byte of a PNG signature is not text; the letters follow it.
  EXPECT_EQ(png->substr(1, 3), "PNG");
  const std::optional<Image> back = testing::DecodePng(*png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, image.rgba);
}

TEST(PngEncoderTest, RefusesImagesWithoutValidPixels) {
  Image shortBuffer(4, 4);
  // 4 x 4 RGBA pixels need 64 bytes; 10 are left.
  shortBuffer.rgba.resize(10);
  Image negative;
  negative.width = -2;
  negative.height = 3;
  for (const Image& image : {Image{}, Image(0, 5), shortBuffer, negative}) EXPECT_FALSE(EncodePng(image));
}

}  // namespace
}  // namespace engine
