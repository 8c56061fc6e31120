#include "components/textured_tile_scene_builder.h"

#include <memory>
#include <string>

#include "engine/mesh_components.h"
#include "engine/quaternion.h"
#include "engine/scene.h"

namespace DungeonGenerator {

void TexturedTileSceneBuilder::Add(const PlacedPiece& piece) {
  engine::Scene& scene = *map_.carrier->scene();
  // Tiles start on the ground under their place; the pose below is the record's.
  engine::GameObject& tile =
      scene.Instantiate(*piece.objectTemplate, engine::Vector3(piece.position.x, 0, piece.position.z),
                        engine::Quaternion::Identity());
  if (auto* renderer = tile.GetComponent<engine::MeshRenderer>()) {
    const auto shared = renderer->sharedMaterial();
    auto material = shared ? shared->Copy() : std::make_shared<engine::Material>();
    material->mainTexture = map_.settings->assets().Shared(piece.texture);
    material->name = std::string(CellTypeName(piece.cellType)) + "_Material";
    renderer->SetSharedMaterial(material);
    if (!map_.createdMaterialsList) map_.createdMaterialsList.emplace();
    map_.createdMaterialsList->push_back(material);
  }
  tile.SetName(PlacedPieceName(piece));
  map_.AddToMapObject(piece.cellType, tile);
  tile.transform().SetLocalEulerAngles(piece.euler);
  tile.transform().SetLocalPosition(piece.position);
}

}  // namespace DungeonGenerator
