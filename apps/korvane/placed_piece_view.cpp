#include "apps/korvane/placed_piece_view.h"

#include "engine/mesh_components.h"
#include "engine/object_template.h"

namespace korvane_tool {

using DungeonGenerator::PlacedPiece;

const engine::Sprite* ShownSprite(const PlacedPiece& piece) {
  if (piece.objectTemplate == nullptr) return nullptr;
  const auto* renderer = piece.objectTemplate->root().GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr) return nullptr;
  // The flag decides, not the pointer: a replacement that is null hides the template's sprite.
  return piece.replacesSprite ? piece.sprite : renderer->sprite.get();
}

const engine::Texture* ShownTexture(const PlacedPiece& piece) {
  if (piece.objectTemplate == nullptr) return nullptr;
  const auto* renderer = piece.objectTemplate->root().GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return nullptr;
  if (piece.replacesTexture) return piece.texture;
  const auto material = renderer->sharedMaterial();
  return material ? material->mainTexture.get() : nullptr;
}

engine::Quaternion LocalRotation(const PlacedPiece& piece) {
  // As the transform stores them: set from the angles, or the instance's identity rotation.
  return piece.hasEuler ? engine::Quaternion::Euler(piece.euler)
                        : engine::Quaternion::Identity().Normalized();
}

engine::Vector3 LocalEulerAngles(const PlacedPiece& piece) {
  if (piece.hasEuler) return piece.euler;
  // Every unturned piece reads the same angles back from the identity rotation: worked out once.
  static const engine::Vector3 unturned = engine::Quaternion::Identity().Normalized().EulerAngles();
  return unturned;
}

}  // namespace korvane_tool
