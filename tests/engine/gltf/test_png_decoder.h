#pragma once

// PNG decoding for the export tests: reads back the textures a file embeds.

#include <optional>
#include <string_view>

#include "engine/image.h"

namespace engine::testing {

// The PNG's pixels as RGBA, or nothing when the bytes are not a PNG stb can read.
std::optional<Image> DecodePng(std::string_view bytes);

}  // namespace engine::testing
