#pragma once

// A sprite: a rectangle of a texture with a size in world units given by pixels per unit.

#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/rect.h"
#include "engine/vector2.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                  // in texture pixels
  Vector2 pivot{0.5f, 0.5f};  // normalised within rect
  float pixelsPerUnit = 100;

  // Size in world units; a non-positive pixelsPerUnit counts as 1.
  Vector2 worldSize() const {
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    return {rect.width / ppu, rect.height / ppu};
  }
  // A sprite covering the whole texture.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
};

inline std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  if (texture) {
    s->name = texture->name;
    s->rect = Rect(0, 0, static_cast<float>(texture->image.width), static_cast<float>(texture->image.height));
  }
  s->texture = std::move(texture);
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

}  // namespace engine
