#pragma once

// PNG encoding of engine images, for embedding textures in exported files.

#include <optional>
#include <string>

#include "engine/image.h"

namespace engine {

// The image as PNG bytes (RGBA, row 0 first). Nothing for an empty image or one whose pixel
// buffer does not hold width * height * 4 bytes, or when encoding fails.
std::optional<std::string> EncodePng(const Image& image);

}  // namespace engine
