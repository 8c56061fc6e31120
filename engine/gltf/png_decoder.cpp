/*
 * Decodes PNG bytes to an RGBA8 Image, checking the cheap things first: signature, byte count,
 * header, and only then the pixels. Each refusal returns nothing through fail.
 */
#include "engine/gltf/png_decoder.h"

#include <climits>
#include <cstring>

// Static, like the encoder: programs that link this library may compile stb_image themselves.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {

std::optional<Image> DecodePngImage(std::string_view bytes, std::string* error) {
  const auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return fail("not a PNG file");
  // stb_image takes the length as an int, so this must come before the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("the PNG file is too large");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // Reads the dimensions without decoding, so the side limit applies before pixel memory is
  // allocated: at most 8192 x 8192 x 4 = 268,435,456 bytes.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels))
    return fail(std::string("damaged PNG: ") + stbi_failure_reason());
  if (width <= 0 || height <= 0 || width > kMaxDecodedPngSide || height > kMaxDecodedPngSide) {
    return fail("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; at most " + std::to_string(kMaxDecodedPngSide) + " on a side");
  }
  // The final 4 asks for RGBA whatever the file stores; channels receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) return fail(std::string("damaged PNG: ") + stbi_failure_reason());
  Image image;
  image.width = width;
  image.height = height;
  // Widened before multiplying, and copied out before stb's buffer is freed.
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace engine
