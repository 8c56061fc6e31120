#pragma once

// PNG decoding into engine images (stb_image), for textures and sprites read from files.
//
// The file's chunks are walked and its pixel data inflated once into a buffer of exactly the size
// its header's dimensions need before stb_image decodes it, so that a damaged or hostile file is
// refused before stb_image allocates for it: a chunk that runs past the end, pixel data that
// inflates to more than the picture needs, a picture larger than kMaxDecodedPngSide on a side or
// than what is left of a decode budget.

#include <optional>
#include <string>
#include <string_view>

#include "engine/gltf/decode_budget.h"
#include "engine/image.h"

namespace engine {

// The picture as RGBA8, row 0 at the top; nothing with the reason in *error for bytes that are not
// a PNG, a damaged one, or one too large. With a budget, the decoded pixels (width x height x 4
// bytes) are taken from it first. std::bad_alloc when memory runs out.
std::optional<Image> DecodePngImage(std::string_view bytes, std::string* error,
                                    DecodeBudget* budget = nullptr);

inline constexpr int kMaxDecodedPngSide = 8192;

}  // namespace engine
