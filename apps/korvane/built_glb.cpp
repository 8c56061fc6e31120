#include "apps/korvane/built_glb.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "apps/korvane/built_piece_extras.h"
#include "apps/korvane/placed_piece_view.h"
#include "engine/gltf/gltf_export.h"
#include "engine/object_template.h"
#include "model/cell_type.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::PlacedPiece;

// The records as instances of their templates under "StaticMap" and "DynamicMap", each as its
// scene object would stand and look (DeliverTemplatePiece and the tile renderers say how).
class PlacedPieceInstances : public engine::GltfInstanceList {
 public:
  explicit PlacedPieceInstances(const BuiltMap& built)
      : pieces_(built.pieces),
        staticMap_(built.map.staticMapGo.get()),
        dynamicMap_(built.map.dynamicMapGo.get()) {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      if (pieces_[i].objectTemplate == nullptr) continue;
      (pieces_[i].dynamic ? dynamicPieces_ : staticPieces_).push_back(static_cast<std::uint32_t>(i));
    }
  }

  std::size_t InstanceCount(const engine::GameObject& object) const override {
    if (const std::vector<std::uint32_t>* list = PiecesUnder(object)) return list->size();
    return 0;
  }

  void GetInstance(const engine::GameObject& object, std::size_t index, engine::GltfInstance& instance,
                   engine::GltfExtras* extras) const override {
    const PlacedPiece& piece = pieces_[(*PiecesUnder(object))[index]];
    const engine::GameObject& root = piece.objectTemplate->root();
    instance.source = &root;
    instance.name = NameOf(piece);
    instance.localPosition = piece.position;
    instance.localRotation = LocalRotation(piece);
    // An instance keeps its template root's local scale.
    instance.localScale = root.transform().localScale();
    instance.overridesSprite = piece.replacesSprite;
    instance.sprite = piece.sprite;
    instance.overridesMainTexture = piece.replacesTexture;
    instance.mainTexture = piece.texture;
    // The textured-quad renderer names each tile's copy of the material after its cell type.
    if (piece.replacesTexture) instance.materialName = MaterialNameOf(piece);
    if (extras && piece.hasOrigin) AddPieceOriginExtras(piece.origin, *extras);
  }

 private:
  // Both roots exist while the map does; a missing one holds no pieces, as its pieces would have
  // no parent in the map.
  const std::vector<std::uint32_t>* PiecesUnder(const engine::GameObject& object) const {
    if (&object == staticMap_) return &staticPieces_;
    if (&object == dynamicMap_) return &dynamicPieces_;
    return nullptr;
  }

  // Names and material names are made once per cell type (and orientation): a map has few.
  std::string_view NameOf(const PlacedPiece& piece) const {
    const std::uint64_t key = (std::uint64_t{static_cast<std::uint32_t>(piece.cellType)} << 33) |
                              (std::uint64_t{piece.nameHasOrientation} << 32) |
                              static_cast<std::uint32_t>(piece.nameOrientation);
    auto found = names_.find(key);
    if (found == names_.end()) found = names_.emplace(key, DungeonGenerator::PlacedPieceName(piece)).first;
    return found->second;
  }
  std::string_view MaterialNameOf(const PlacedPiece& piece) const {
    auto found = materialNames_.find(piece.cellType);
    if (found == materialNames_.end())
      found = materialNames_.emplace(piece.cellType, std::string(CellTypeName(piece.cellType)) + "_Material")
                  .first;
    return found->second;
  }

  const std::vector<PlacedPiece>& pieces_;
  const engine::GameObject* staticMap_;
  const engine::GameObject* dynamicMap_;
  std::vector<std::uint32_t> staticPieces_;
  std::vector<std::uint32_t> dynamicPieces_;
  mutable std::unordered_map<std::uint64_t, std::string> names_;
  mutable std::unordered_map<DungeonGenerator::CellType, std::string> materialNames_;
};

}  // namespace

bool WriteBuiltGlb(const BuiltMap& built, std::ostream& out, std::string* error) {
  const DungeonGenerator::PhysicalMap& map = built.map;
  if (!map.rootMapGo) {
    if (error) *error = "the generation built no map";
    return false;
  }
  const PlacedPieceInstances instances(built);
  engine::GltfExportOptions options;
  // The map's own objects (the roots and the markers) keep the extras they had.
  options.extrasOf = BuiltPieceExtras(map);
  options.instances = &instances;
  return engine::ExportGltfToStream(*map.rootMapGo, out, error, options);
}

}  // namespace korvane_tool
