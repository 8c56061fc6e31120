#include "apps/korvane/built_glb.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "apps/korvane/built_piece_extras.h"
#include "apps/korvane/placed_piece_view.h"
#include "engine/gltf/gltf_export.h"
#include "engine/object_template.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "physical/physical_map_of.h"
#include "physical/sprites2d_physical_map_settings.h"
#include "physical/templates2d_physical_map_settings.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::PlacedPiece;

// The records as instances of their templates under "StaticMap" and "DynamicMap", each as its
// scene object would stand and look (DeliverTemplatePiece and the tile renderers say how).
class PlacedPieceInstances : public engine::GltfInstanceList {
 public:
  // Sorts record indices by parent, keeping record order within a list. Records without a template
  // are left out, so a position in a list is not a record index: with records static, no template,
  // dynamic, static, staticPieces_ becomes {0, 3} and dynamicPieces_ {2}.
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

  // The object must be one of the two roots and index below its InstanceCount, because the result
  // of PiecesUnder is dereferenced unchecked.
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
    // The flag travels apart from the pointer, so a piece whose picture was replaced by none stays
    // distinct from one that keeps its template's picture.
    instance.overridesSprite = piece.replacesSprite;
    instance.sprite = piece.sprite;
    instance.overridesMainTexture = piece.replacesTexture;
    instance.mainTexture = piece.texture;
    // The textured-quad renderer names each tile's copy of the material after its cell type.
    if (piece.replacesTexture) instance.materialName = MaterialNameOf(piece);
    if (extras && piece.hasOrigin) AddPieceOriginExtras(piece.origin, *extras);
  }

  std::span<const engine::GltfInstanceAttribute> InstanceAttributes() const override { return kAttributes; }

  // Fills five slots of values: three scalars and the two grid coordinates. For a piece without an
  // origin it returns false and leaves values untouched.
  bool GetInstanceAttributes(const engine::GameObject& object, std::size_t index,
                             std::span<std::int64_t> values) const override {
    const PlacedPiece& piece = pieces_[(*PiecesUnder(object))[index]];
    if (!piece.hasOrigin) return false;
    const DungeonGenerator::BuiltPieceOrigin& origin = piece.origin;
    // A value outside its enumeration is named "None", as in the node extras.
    const auto cellType = static_cast<std::int32_t>(origin.cellType);
    values[0] = cellType >= 0 && cellType < DungeonGenerator::kCellTypeCount
                    ? cellType
                    : static_cast<std::int32_t>(DungeonGenerator::CellType::None);
    const auto orientation = static_cast<std::int32_t>(origin.orientation);
    // With five orientations, a stored value of 7 or -1 fails this test and is written as the
    // number of None, which keeps it a usable index into the "orientations" names.
    values[1] = orientation >= 0 && orientation < kOrientationCount
                    ? orientation
                    : static_cast<std::int32_t>(DungeonGenerator::DirectionType::None);
    // Storey and grid position go out unclamped in 64 bits, so a number too large for its
    // attribute type is still seen as such by the exporter.
    values[2] = origin.storey;
    values[3] = origin.cell.x;
    values[4] = origin.cell.y;
    return true;
  }

  // Supplies the names behind the numeric attributes: entry i of a list is the name of enumerator
  // value i, so both lists must stay in value order.
  void GetInstanceGroupExtras(const engine::GameObject&, engine::GltfExtras& extras) const override {
    extras.Add("cellTypes", cellTypeNames_);
    extras.Add("orientations", orientationNames_);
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
    // Packs the three parts without overlap: orientation in bits 0 to 31, the flag in bit 32, the
    // cell type from bit 33 up. Cell type 3 with orientation 2 and the flag set gives 3 * 2^33 +
    // 2^32 + 2. The casts to 32 bits unsigned stop a negative value from spreading its sign into
    // the other fields.
    const std::uint64_t key = (std::uint64_t{static_cast<std::uint32_t>(piece.cellType)} << 33) |
                              (std::uint64_t{piece.nameHasOrientation} << 32) |
                              static_cast<std::uint32_t>(piece.nameOrientation);
    auto found = names_.find(key);
    if (found == names_.end()) found = names_.emplace(key, DungeonGenerator::PlacedPieceName(piece)).first;
    // The returned view points into the map's node. An unordered_map does not move its elements
    // when it rehashes, so earlier views survive later insertions.
    return found->second;
  }
  std::string_view MaterialNameOf(const PlacedPiece& piece) const {
    auto found = materialNames_.find(piece.cellType);
    if (found == materialNames_.end())
      found = materialNames_.emplace(piece.cellType, std::string(CellTypeName(piece.cellType)) + "_Material")
                  .first;
    return found->second;
  }

  // Bounds both the range check and the name list, so an orientation that passes the check has a
  // name.
  static constexpr std::int32_t kOrientationCount = 5;
  // Order and component counts must match the slots GetInstanceAttributes writes: _GRID's two
  // components take slots 3 and 4.
  static inline const engine::GltfInstanceAttribute kAttributes[] = {
      {"_CELLTYPE", 1, engine::GltfInstanceAttribute::Component::UnsignedByte},
      {"_ORIENTATION", 1, engine::GltfInstanceAttribute::Component::UnsignedByte},
      {"_STOREY", 1, engine::GltfInstanceAttribute::Component::UnsignedShort},
      {"_GRID", 2, engine::GltfInstanceAttribute::Component::UnsignedShort}};

  static std::vector<std::string_view> CellTypeNames() {
    std::vector<std::string_view> names;
    for (std::int32_t i = 0; i < DungeonGenerator::kCellTypeCount; ++i)
      names.push_back(CellTypeName(static_cast<DungeonGenerator::CellType>(i)));
    return names;
  }
  static std::vector<std::string_view> OrientationNames() {
    std::vector<std::string_view> names;
    for (std::int32_t i = 0; i < kOrientationCount; ++i)
      names.push_back(DungeonGenerator::DirectionTypeName(static_cast<DungeonGenerator::DirectionType>(i)));
    return names;
  }

  const std::vector<PlacedPiece>& pieces_;
  const std::vector<std::string_view> cellTypeNames_ = CellTypeNames();
  const std::vector<std::string_view> orientationNames_ = OrientationNames();
  const engine::GameObject* staticMap_;
  const engine::GameObject* dynamicMap_;
  std::vector<std::uint32_t> staticPieces_;
  std::vector<std::uint32_t> dynamicPieces_;
  // Caches filled from const methods, so one list must not be read by several threads at once.
  mutable std::unordered_map<std::uint64_t, std::string> names_;
  mutable std::unordered_map<DungeonGenerator::CellType, std::string> materialNames_;
};

// The renderers whose settings force the map into their plane whatever the user chose.
bool ForcesItsPlane(const DungeonGenerator::PhysicalMap& map) {
  using namespace DungeonGenerator;
  if (const auto* m = dynamic_cast<const PhysicalMapOf<Sprites2DPhysicalMapSettings>*>(&map))
    return m->settings && m->settings->ForcedOrientation();
  if (const auto* m = dynamic_cast<const PhysicalMapOf<Templates2DPhysicalMapSettings>*>(&map))
    return m->settings && m->settings->ForcedOrientation();
  return false;
}

}  // namespace

engine::GltfExportOptions BuiltMapExportOptions(const DungeonGenerator::PhysicalMap& map) {
  engine::GltfExportOptions options;
  // The map's own objects (the roots and the markers) keep the extras they had.
  options.extrasOf = BuiltPieceExtras(map);
  if (ForcesItsPlane(map)) options.rootRotation = engine::Quaternion::Identity();
  return options;
}

bool WriteBuiltGlb(const BuiltMap& built, std::ostream& out, std::string* error,
                   const BuiltGlbOptions& glbOptions) {
  const DungeonGenerator::PhysicalMap& map = built.map;
  if (!map.rootMapGo) {
    if (error) *error = "the generation built no map";
    return false;
  }
  const PlacedPieceInstances instances(built);
  engine::GltfExportOptions options = BuiltMapExportOptions(map);
  options.instances = &instances;
  options.gpuInstancing = glbOptions.gpuInstancing;
  return engine::ExportGltfToStream(*map.rootMapGo, out, error, options);
}

}  // namespace korvane_tool
