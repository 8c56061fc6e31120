#include "base/png_encoder.h"

#include <climits>
#include <cstddef>

// Static: a program that links us may compile stb_image_write's implementation itself; private
// copies here keep it free of duplicate symbols.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace base {
namespace {

void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::optional<std::string> EncodePng(int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0) return std::nullopt;
  // stb takes the row stride as an int.
  if (width > INT_MAX / 4) return std::nullopt;
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (rgba.size() != expected) return std::nullopt;
  std::string png;
  if (stbi_write_png_to_func(&AppendBytes, &png, width, height, 4, rgba.data(), width * 4) == 0)
    return std::nullopt;
  return png;
}

}  // namespace base
