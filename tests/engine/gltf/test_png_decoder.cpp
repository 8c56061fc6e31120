/*
 * Decodes PNG bytes into an Image for the tests, using a static copy of stb_image built for PNG
 * alone.
 */
#include "tests/engine/gltf/test_png_decoder.h"

#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine::testing {

std::optional<Image> DecodePng(std::string_view bytes) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb return RGBA whatever channels the file stores, which the copy below
  // relies on.
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  Image image(w, h);
  std::memcpy(image.rgba.data(), pixels, image.rgba.size());
  stbi_image_free(pixels);
  return image;
}

}  // namespace engine::testing
