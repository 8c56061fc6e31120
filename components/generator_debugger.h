#pragma once

// A development aid over the map queries: selects the built pieces of a category or a storey
// and, while OVERRIDE_MATERIALS is set, paints a selected category in plain blue, keeping the
// replaced material so that it can be put back. The tool that uses it sets generator.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/material.h"
#include "engine/object_ref.h"
#include "model/selection_object_type.h"
#include "physical/physical_map.h"

namespace DungeonGenerator {

class GeneratorBehaviour;

class GeneratorDebugger {
 public:
  using Objects = std::vector<engine::Ref<engine::GameObject>>;

  // When true, selecting a category also repaints it.
  static inline bool OVERRIDE_MATERIALS = false;
  // Per category, the material that was replaced, or null once restored.
  std::map<SelectionObjectType, std::shared_ptr<engine::Material>> originalMaterials;
  // The driver whose physical map is examined.
  engine::Ref<GeneratorBehaviour> generator;

  // nullopt (with the line "NO PHYSICAL MAP!") while the driver has no physical map.
  std::optional<Objects> SelectObjects(SelectionObjectType type);
  std::optional<Objects> SelectInternal(PhysicalMap* physicalMap, SelectionObjectType type);
  // The storey's pieces; a storey the map does not have is an OutOfRangeError.
  std::optional<Objects> SelectObjectsByZone(std::int32_t zone_number);
  // Restores every repainted category of the driver's physical map.
  void Clear();
  void ClearList(PhysicalMap* physicalMap, SelectionObjectType type);

 private:
  PhysicalMap* CurrentMap() const;
};

}  // namespace DungeonGenerator
