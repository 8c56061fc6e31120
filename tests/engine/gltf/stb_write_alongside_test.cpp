// Links stb_image_write's implementation with external linkage next to the export library, as a
// user's program may: this binary only links if our PNG encoder (base/png_encoder.h) keeps its own
// copy of stb private.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/gltf/png_encoder.h"
#include "tests/engine/gltf/test_png_decoder.h"

namespace engine {
namespace {

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

TEST(StbWriteAlongsideTest, BothEncodersWorkInOneProgram) {
  const Image image(2, 2, {1, 2, 3, 255});
  std::string outside;
  ASSERT_NE(stbi_write_png_to_func(&Append, &outside, 2, 2, 4, image.rgba.data(), 8), 0);
  const std::optional<std::string> ours = EncodePng(image);
  ASSERT_TRUE(ours);
  for (const std::string& png : {outside, *ours}) {
    const std::optional<Image> back = testing::DecodePng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, image.rgba);
  }
}

}  // namespace
}  // namespace engine
