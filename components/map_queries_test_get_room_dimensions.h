#pragma once

// A diagnostic component: when its object starts it logs the extents of every room of the
// driver's dungeon, or nothing while the driver has none.

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace DungeonGenerator {

class GeneratorBehaviour;

class Test_GetRoomDimensions : public engine::ComponentOf<Test_GetRoomDimensions> {
 public:
  engine::Ref<GeneratorBehaviour> generator;

  void Start() override;
  // The logged text; empty while the driver has no physical map.
  std::string DimensionsText() const;
};

}  // namespace DungeonGenerator
