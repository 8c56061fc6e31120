#pragma once

// A diagnostic component: every frame it logs the extents of every storey of the driver's
// dungeon, or nothing while the driver has none.

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace DungeonGenerator {

class GeneratorBehaviour;

class Test_GetMapDimensions : public engine::ComponentOf<Test_GetMapDimensions> {
 public:
  engine::Ref<GeneratorBehaviour> generator;

  void Update() override;
  // The logged text; empty while the driver has no physical map.
  std::string DimensionsText() const;
};

}  // namespace DungeonGenerator
