#include "base/png_encoder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace base {
namespace {

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

TEST(PngEncoderTest, WritesTheSignatureAndTheImageSize) {
  const std::vector<std::uint8_t> rgba(3 * 2 * 4, 200);
  const std::optional<std::string> png = EncodePng(3, 2, rgba);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png->substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndianAt(*png, 16), 3u);
  EXPECT_EQ(BigEndianAt(*png, 20), 2u);
  EXPECT_EQ(png->substr(png->size() - 8, 4), "IEND");
}

TEST(PngEncoderTest, DifferentPixelsGiveDifferentFiles) {
  const std::vector<std::uint8_t> dark(4 * 4 * 4, 0);
  const std::vector<std::uint8_t> light(4 * 4 * 4, 255);
  EXPECT_NE(EncodePng(4, 4, dark), EncodePng(4, 4, light));
}

TEST(PngEncoderTest, RefusesImagesItCannotEncode) {
  struct Case {
    const char* what;
    int width;
    int height;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"no width", 0, 2, 0},       {"no height", 2, 0, 0},       {"a negative side", -1, 2, 8},
      {"too few bytes", 2, 2, 15}, {"too many bytes", 2, 2, 17},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> rgba(c.bytes, 1);
    EXPECT_FALSE(EncodePng(c.width, c.height, rgba)) << c.what;
  }
}

}  // namespace
}  // namespace base
