/*
 * Loads GLB bytes with tinygltf and hands the model to the test. Embedded images go through
 * DecodeImage, which passes them to the test PNG decoder, so pixels can be compared byte for byte.
 */
#include "tests/engine/gltf/glb_read_back.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "tests/engine/gltf/test_png_decoder.h"

namespace engine::testing {
namespace {

bool DecodeImage(tinygltf::Image* image, int, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
  const std::optional<Image> decoded =
      DecodePng(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));
  if (!decoded) {
    if (err) *err += "not a PNG";
    return false;
  }
  image->width = decoded->width;
  image->height = decoded->height;
  // DecodePng yields RGBA, four channels of one byte each, so a 2 x 2 image fills 16 bytes.
  image->component = 4;
  image->bits = 8;
  image->image.assign(decoded->rgba.begin(), decoded->rgba.end());
  return true;
}

}  // namespace

tinygltf::Model ReadBackGlb(const std::string& glb) {
  tinygltf::TinyGLTF loader;
  // Must be set before the load, which decodes images as it parses.
  loader.SetImageLoader(&DecodeImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  const bool ok =
      loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(glb.data()),
                                  static_cast<unsigned int>(glb.size()));
  // EXPECT lets the function go on and return a model, possibly a partly filled one, after a
  // failed load.
  EXPECT_TRUE(ok) << err;
  EXPECT_EQ(warn, "");
  return model;
}

}  // namespace engine::testing
