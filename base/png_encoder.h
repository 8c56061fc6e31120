#pragma once

// The one PNG encoder of the project (stb_image_write): RGBA8 pixels, row 0 at the top, into the
// bytes of a PNG file. The engine's images, the tool's pictures and the desktop screenshots all
// encode through it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace base {

// The PNG bytes; nothing when a side is not positive, when rgba does not hold width * height * 4
// bytes, or when the encoder fails.
std::optional<std::string> EncodePng(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace base
