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
#include "physical/physical_map_behaviour_of.h"

namespace DungeonGenerator {

class Sprites2DPhysicalMapBehaviour : public PhysicalMapBehaviourOf<engine::Sprite, SpriteChoice> {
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

  Sprites2DPhysicalMapBehaviour() = default;
  Sprites2DPhysicalMapBehaviour(const Sprites2DPhysicalMapBehaviour&) = default;
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<Sprites2DPhysicalMapBehaviour>(*this);
  }

  bool ForcedOrientation() const override { return true; }
  // Tile template, sprite dictionary, default sprites, markers and the XY plane; false (with an
  // information line) when there is no tile template even after the default.
  bool CheckDefaults() override;
  using PhysicalMapBehaviourOf::GetVariations;
  const std::vector<SpriteChoice>* GetVariations(CellType cellType, DirectionType orientation) override;
  using PhysicalMapBehaviourOf::GetDefault;
  // The loaded sprite of that name; a name that is not loaded ends the generation
  // (OutOfRangeError), since the list that needed it would otherwise stay silently empty.
  std::shared_ptr<engine::Sprite> GetDefault(const std::string& defaultName,
                                             DirectionType orientation) override;
  std::shared_ptr<PhysicalMap> Generate(const std::vector<std::shared_ptr<VirtualMap>>& maps,
                                        GenerationDriver* generator,
                                        std::shared_ptr<MapInterpreter> interpreter) override;
};

}  // namespace DungeonGenerator
