#pragma once

// Settings of the 2D sprite renderer: every piece is one tile of a single tile template with a
// sprite of its kind, on a grid of tileSize, always in the XY plane. Besides the shared lists it
// has the fake-3D wall kinds and the two 2D door kinds of the tile-map interpreter. Defaults
// are sprite names, looked up among every sprite under "Korvane_Resources/2D".

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object_template.h"
#include "engine/sprite.h"
#include "physical/generic_choice.h"
#include "physical/physical_map_settings_of.h"

namespace DungeonGenerator {

class Sprites2DPhysicalMapSettings : public PhysicalMapSettingsOf<engine::Sprite, SpriteChoice> {
 public:
  Variations fake3DCorridorWallAbove;
  Variations fake3DCorridorWallFront;
  Variations fake3DRoomWallAbove;
  Variations fake3DRoomWallFront;
  Variations doorsHorizontalBottom;
  Variations doorsVertical;
  // Grid step in world units; set by the scene author, never measured.
  float tileSize = 4.0f;
  // The tile: a template with a sprite renderer and a 2D box shape.
  std::shared_ptr<engine::ObjectTemplate> spriteTemplate;
  // Every sprite of the default folder by its name; filled by CheckDefaults.
  std::optional<std::map<std::string, std::shared_ptr<engine::Sprite>>> loadedSpritesDict;

  bool ForcedOrientation() const override { return true; }
  // Tile template, sprite dictionary, default sprites, markers and the XY plane; false (with an
  // information line) when there is no tile template even after the default.
  bool CheckDefaults(const MapInterpreterSettings* interpreter) override;
  using PhysicalMapSettingsOf::GetVariations;
  const std::vector<SpriteChoice>* GetVariations(CellType cellType, DirectionType orientation) override;
  using PhysicalMapSettingsOf::GetDefault;
  // The loaded sprite of that name; a name that is not loaded ends the generation
  // (OutOfRangeError), since the list that needed it would otherwise stay silently empty.
  std::shared_ptr<engine::Sprite> GetDefault(const std::string& defaultName,
                                             DirectionType orientation) override;
};

}  // namespace DungeonGenerator
