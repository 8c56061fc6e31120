#include "components/sprite_tile_scene_builder.h"

#include "engine/collider.h"
#include "engine/mesh_components.h"
#include "engine/quaternion.h"
#include "engine/scene.h"

namespace DungeonGenerator {

engine::GameObject& SpriteTileSceneBuilder::TakeTile(engine::Vector3 position) {
  engine::Scene& scene = *map_.carrier->scene();
  const engine::ObjectTemplate& tileTemplate = *map_.settings->spriteTemplate;
  if (map_.alreadyCreated && map_.currentIndex < static_cast<std::int32_t>(map_.spawnedSpriteGos.size())) {
    engine::Ref<engine::GameObject>& slot =
        map_.spawnedSpriteGos[static_cast<std::size_t>(map_.currentIndex++)];
    // A tile destroyed with an earlier map root is replaced instead of reused.
    if (!slot) slot = scene.Instantiate(tileTemplate, position, engine::Quaternion::Identity());
    // A reused tile starts from the fresh pose, so raises and shifts do not pile up.
    slot->transform().SetPosition(position);
    slot->transform().SetRotation(engine::Quaternion::Identity());
    return *slot;
  }
  engine::GameObject& tile = scene.Instantiate(tileTemplate, position, engine::Quaternion::Identity());
  map_.spawnedSpriteGos.emplace_back(tile);
  return tile;
}

void SpriteTileSceneBuilder::Add(const PlacedPiece& piece) {
  const float tileSize = map_.settings->tileSize;
  // Tiles start on the ground under their place; the pose below is the record's.
  engine::GameObject& tile = TakeTile(engine::Vector3(piece.position.x, 0, piece.position.z));
  if (auto* renderer = tile.GetComponent<engine::SpriteRenderer>())
    renderer->sprite = map_.settings->assets().Shared(piece.sprite);
  tile.SetName(PlacedPieceName(piece));
  if (auto* box = tile.GetComponent<engine::BoxCollider2D>()) box->size = {tileSize, tileSize};
  map_.AddToMapObject(piece.cellType, tile);
  tile.transform().SetLocalEulerAngles(piece.euler);
  tile.transform().SetLocalPosition(piece.position);
}

}  // namespace DungeonGenerator
