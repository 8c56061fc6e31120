#pragma once

// Settings of the textured-quad renderer: every piece is one tile of a single tile template
// that gets its own material with a texture of the piece's kind. The grid step is measured from
// the tile's mesh, in whole world units.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image.h"
#include "engine/object_template.h"
#include "physical/generic_choice.h"
#include "physical/physical_map_settings_of.h"

namespace DungeonGenerator {

class Sprites3DPhysicalMapSettings : public PhysicalMapSettingsOf<engine::Texture, TextureChoice> {
 public:
  // Grid step in world units, measured.
  std::int32_t tileSize = 0;
  // The tile: a template with a mesh and a renderer.
  std::shared_ptr<engine::ObjectTemplate> tileTemplate;

  // tileSize = depth of the tile's mesh, truncated toward zero; no random draw.
  void MeasureSizes() override;
  // Tile template, default textures and markers; false (with an information line) when there is
  // no tile template even after the default.
  bool CheckDefaults(const MapInterpreterSettings* interpreter) override;
};

}  // namespace DungeonGenerator
