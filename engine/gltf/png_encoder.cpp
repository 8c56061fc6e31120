#include "engine/gltf/png_encoder.h"

#include <climits>
#include <cstddef>

// Static: the korvane tool compiles stb_image_write's implementation with external linkage in
// its own PNG writer; private copies here keep both programs free of duplicate symbols.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::optional<std::string> EncodePng(const Image& image) {
  if (image.Empty()) return std::nullopt;
  // stb takes the row stride as an int.
  if (image.width > INT_MAX / 4) return std::nullopt;
  const std::size_t expected =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  if (image.rgba.size() != expected) return std::nullopt;
  std::string png;
  if (stbi_write_png_to_func(&AppendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                             image.width * 4) == 0)
    return std::nullopt;
  return png;
}

}  // namespace engine
