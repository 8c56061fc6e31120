#pragma once

// Surface look of a renderer: a colour and an optional main texture. Materials are shared by
// std::shared_ptr; Copy makes an independent one (a renderer that tints a single tile copies).

#include <memory>
#include <string>

#include "engine/image.h"

namespace engine {

struct Material {
  std::string name;
  Color32 color{255, 255, 255, 255};
  std::shared_ptr<Texture> mainTexture;
  // Shown at its own colour whatever the light falls on it (a glowing brew, embers). The colour's
  // alpha below 255 makes the surface see-through: renderers blend it over what lies behind.
  bool unlit = false;

  bool translucent() const { return color.a < 255; }

  std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
};

}  // namespace engine
