#pragma once

// One typed, oriented piece stacked on a cell. Instances have identity: two with equal fields
// are still different pieces, so cells hold them by shared pointer and compare pointers.

#include <memory>

#include "model/cell_type.h"
#include "model/direction_type.h"

namespace DungeonGenerator {

class CellInstance {
 public:
  CellInstance(CellType type_, DirectionType dir_) : type(type_), dir(dir_) {}

  static std::shared_ptr<CellInstance> Create(CellType type, DirectionType dir) {
    return std::make_shared<CellInstance>(type, dir);
  }
  // A new instance with the same type and direction.
  static std::shared_ptr<CellInstance> Copy(const CellInstance& other) {
    return Create(other.type, other.dir);
  }

  CellType type;
  DirectionType dir;
};

using CellInstancePtr = std::shared_ptr<CellInstance>;

}  // namespace DungeonGenerator
