#pragma once

// The part shared by the renderers that build every piece from an object template: the pick of
// a cell type's template, warned about once when there is none, the placing of one piece and the
// storey the end lies on.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/quaternion.h"
#include "engine/scene.h"
#include "engine/vector3.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "physical/physical_map_of.h"

namespace DungeonGenerator {

template <class T>
class TemplatePiecesPhysicalMapOf : public PhysicalMapOf<T> {
 protected:
  TemplatePiecesPhysicalMapOf() = default;

  // The template picked for the cell type (one draw whenever the type has a list, even when no
  // asset comes out of it); null when there is none, warned once per cell type so that a large
  // map logs one line per type.
  std::shared_ptr<engine::ObjectTemplate> PickTemplate(CellType cellType) {
    auto pieceTemplate = this->behaviour->GetTemplate(cellType, DirectionType::None);
    if (!pieceTemplate && reportedMissing_.insert(cellType).second) {
      engine::Log::Warning("No object template for cell type " + std::string(CellTypeName(cellType)) +
                               "; pieces of this type are not built.",
                           this->behaviour.get());
    }
    return pieceTemplate;
  }

  // One unturned instance of the template at the position, with the name.
  engine::GameObject& InstantiatePiece(const engine::ObjectTemplate& pieceTemplate, engine::Vector3 position,
                                       const std::string& name) {
    engine::Scene& scene = *this->behaviour->gameObject().scene();
    engine::GameObject& obj = scene.Instantiate(pieceTemplate, position, engine::Quaternion::Identity());
    obj.SetName(name);
    return obj;
  }

  // The last storey, where the end lies; 0 when there is none.
  std::int32_t TopStorey() const {
    return this->virtualMaps.empty() ? 0 : static_cast<std::int32_t>(this->virtualMaps.size()) - 1;
  }

 private:
  std::set<CellType> reportedMissing_;
};

}  // namespace DungeonGenerator
