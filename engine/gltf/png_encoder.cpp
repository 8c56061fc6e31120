#include "engine/gltf/png_encoder.h"

#include "base/png_encoder.h"

namespace engine {

std::optional<std::string> EncodePng(const Image& image) {
  return base::EncodePng(image.width, image.height, image.rgba);
}

}  // namespace engine
