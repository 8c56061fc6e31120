#pragma once

// The part shared by the renderers that build every piece from an object template: the pick of
// a cell type's template, warned about once when there is none, the record of one piece (which
// the map delivers to its sink or its scene builder), and the storey the end lies on.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/log.h"
#include "engine/object_template.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "physical/physical_map_of.h"
#include "physical/placed_asset_ids.h"

namespace DungeonGenerator {

template <class T>
class TemplatePiecesPhysicalMapOf : public PhysicalMapOf<T> {
 protected:
  TemplatePiecesPhysicalMapOf() = default;

  // The template picked for the cell type (one draw whenever the type has a list, even when no
  // asset comes out of it); null when there is none, warned once per cell type so that a large
  // map logs one line per type.
  std::shared_ptr<engine::ObjectTemplate> PickTemplate(CellType cellType) {
    auto pieceTemplate = this->settings->GetTemplate(cellType, DirectionType::None);
    if (!pieceTemplate && reportedMissing_.insert(cellType).second) {
      engine::Log::Warning("No object template for cell type " + std::string(CellTypeName(cellType)) +
                               "; pieces of this type are not built.",
                           this->LogContext());
    }
    return pieceTemplate;
  }

  // A record of one instance of the template, filed as given: unturned, at the origin until the
  // renderer places it.
  PlacedPiece TemplatePiece(const std::shared_ptr<engine::ObjectTemplate>& pieceTemplate, CellType cellType,
                            bool dynamic, std::int32_t zone) {
    PlacedPiece piece = this->NewPlacedPiece(cellType, dynamic, zone);
    piece.objectTemplate = pieceTemplate.get();
    piece.asset = assetIds_.For(*this->settings, cellType, pieceTemplate);
    // Instances copy the template's static flag; filing under "StaticMap" sets it.
    piece.isStatic = !dynamic || pieceTemplate->root().isStatic();
    return piece;
  }

  // The last storey, where the end lies; 0 when there is none.
  std::int32_t TopStorey() const {
    return this->virtualMaps.empty() ? 0 : static_cast<std::int32_t>(this->virtualMaps.size()) - 1;
  }

 private:
  std::set<CellType> reportedMissing_;
  PlacedAssetIds assetIds_;
};

}  // namespace DungeonGenerator
