#include "engine/gltf/gltf_coordinates.h"

#include <cmath>

namespace engine::gltf_coordinates {

float ColorChannelToLinear(std::uint8_t srgb) {
  const float c = static_cast<float>(srgb) / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

std::array<double, 4> ColorFactor(Color32 color) {
  // Alpha is not a colour and stays linear as stored.
  return {ColorChannelToLinear(color.r), ColorChannelToLinear(color.g), ColorChannelToLinear(color.b),
          static_cast<double>(color.a) / 255.0};
}

}  // namespace engine::gltf_coordinates
