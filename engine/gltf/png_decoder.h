#pragma once

// PNG decoding into engine images (stb_image), for textures and sprites read from files.

#include <optional>
#include <string>
#include <string_view>

#include "engine/image.h"

namespace engine {

// The picture as RGBA8, row 0 at the top; nothing with the reason in *error for bytes that are not
// a PNG, a damaged one, or one larger than kMaxDecodedPngSide on a side.
std::optional<Image> DecodePngImage(std::string_view bytes, std::string* error);

inline constexpr int kMaxDecodedPngSide = 8192;

}  // namespace engine
