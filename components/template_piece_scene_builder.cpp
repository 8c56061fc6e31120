#include "components/template_piece_scene_builder.h"

#include "engine/quaternion.h"
#include "engine/scene.h"

namespace DungeonGenerator {

void TemplatePieceSceneBuilder::Add(const PlacedPiece& piece) {
  engine::Scene& scene = *carrier_->scene();
  engine::GameObject& obj =
      scene.Instantiate(*piece.objectTemplate, piece.position, engine::Quaternion::Identity());
  obj.SetName(PlacedPieceName(piece));
  if (piece.hasEuler) obj.transform().SetLocalEulerAngles(piece.euler);
  map_.AddToMapObject(piece.cellType, obj, piece.dynamic, piece.zone);
}

}  // namespace DungeonGenerator
