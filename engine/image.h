#pragma once

// CPU-side images: the pixels of sprites, textures and screenshots.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

// Row-major RGBA8, row 0 at the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h, Color32 fill = {}) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4) {
    for (int i = 0; i < w * h; ++i) SetPixel(i % w, i / w, fill);
  }
  bool Empty() const { return width <= 0 || height <= 0; }
  Color32 GetPixel(int x, int y) const {
    const std::size_t o = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[o], rgba[o + 1], rgba[o + 2], rgba[o + 3]};
  }
  void SetPixel(int x, int y, Color32 c) {
    const std::size_t o = (static_cast<std::size_t>(y) * width + x) * 4;
    rgba[o] = c.r;
    rgba[o + 1] = c.g;
    rgba[o + 2] = c.b;
    rgba[o + 3] = c.a;
  }
};

// A named image used as a texture by materials and the GUI.
struct Texture {
  std::string name;
  Image image;
};

}  // namespace engine
